#include "DisplayCheck.h"

#include <X11/Xlib.h>

namespace {

// The value of Qt's switch "-name value" (or "--name value"); null when it is not given.
QString SwitchValue(const QStringList& arguments, const char* name) {
  const QString single = QLatin1Char('-') + QLatin1String(name), twice = QLatin1Char('-') + single;
  for (int i = 0; i + 1 < arguments.size(); ++i)
    if (arguments[i] == single || arguments[i] == twice) return arguments[i + 1];
  return QString();
}

// The platforms Qt tries, in order: the -platform switch, else QT_QPA_PLATFORM, else its default.
// Each entry of the list (separated by ';') is a name with options after ':'.
QStringList PlatformNames(const QStringList& arguments) {
  QString spec = SwitchValue(arguments, "platform");
  if (spec.isNull()) spec = qEnvironmentVariable("QT_QPA_PLATFORM");
  if (spec.isEmpty()) spec = QStringLiteral("xcb");
  QStringList names;
  for (const QString& entry : spec.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    names << entry.section(QLatin1Char(':'), 0, 0).toLower();
  return names;
}

}  // namespace

bool DisplayAvailable(const QStringList& arguments, std::string& reason) {
  for (const QString& platform : PlatformNames(arguments))
    if (platform != QLatin1String("xcb")) return true;
  QString display = SwitchValue(arguments, "display");
  if (display.isNull()) display = qEnvironmentVariable("DISPLAY");
  if (display.isEmpty()) {
    reason = "ZynViewer: no display to show the windows on (DISPLAY is not set)";
    return false;
  }
  const QByteArray name = display.toLocal8Bit();
  Display* connection = XOpenDisplay(name.constData());
  if (!connection) {
    reason = "ZynViewer: cannot open display \"" + name.toStdString() + "\" to show the windows on";
    return false;
  }
  XCloseDisplay(connection);
  return true;
}
