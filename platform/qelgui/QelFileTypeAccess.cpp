#include "QelFileTypeAccess.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamWriter>

#include "QelDesktopEntries.h"
#include "QelShellCommand.h"
#include "QelXdgFiles.h"

namespace {

constexpr int kIconSize = 48;

QString FromUtf8(const char* text) { return QString::fromUtf8(text ? text : ""); }

bool SameFile(const QString& a, const QString& b) {
  const QString canonicalA = QFileInfo(a).canonicalFilePath();
  return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

// The file part of "<file>,<index>"; the whole text when it has no numeric index.
QString IconFile(const QString& icon) {
  static const QRegularExpression withIndex(QStringLiteral("^(.*),\\s*-?\\d+$"));
  const QRegularExpressionMatch match = withIndex.match(icon);
  return match.hasMatch() ? match.captured(1) : icon;
}

QByteArray PngOf(const QIcon& icon) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // An icon never grows a pixmap beyond its largest image; the 48 x 48 folder wants 48 x 48.
  QImage image = icon.pixmap(kIconSize, kIconSize).toImage();
  if (image.size() != QSize(kIconSize, kIconSize))
    image = image.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace

QelFileTypeAccess::QelFileTypeAccess() = default;
QelFileTypeAccess::~QelFileTypeAccess() = default;

void QelFileTypeAccess::SetExtension(const char* extension) { m_extension = FromUtf8(extension); }
void QelFileTypeAccess::SetShellOpenCommand(const char* command) { m_shellOpenCommand = FromUtf8(command); }
void QelFileTypeAccess::SetDocumentShellOpenCommand(const char* command) {
  m_documentShellOpenCommand = FromUtf8(command);
}
void QelFileTypeAccess::SetDocumentClassName(const char* name) { m_className = FromUtf8(name); }
void QelFileTypeAccess::SetDocumentDescription(const char* description) { m_description = FromUtf8(description); }
void QelFileTypeAccess::SetDocumentDefaultIcon(const char* icon) { m_defaultIcon = FromUtf8(icon); }

QString QelFileTypeAccess::NormalizedExtension() const {
  QString extension = m_extension.startsWith(QLatin1Char('.')) ? m_extension.mid(1) : m_extension;
  static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_+-]+$"));
  return valid.match(extension).hasMatch() ? extension.toLower() : QString();
}

QString QelFileTypeAccess::ClassId() const {
  QString id = m_className.toLower();
  id.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
  while (id.startsWith(QLatin1Char('-'))) id.remove(0, 1);
  while (id.endsWith(QLatin1Char('-'))) id.chop(1);
  return id;
}

QString QelFileTypeAccess::MimeType() const {
  const QString id = ClassId();
  return id.isEmpty() ? QString() : QStringLiteral("application/x-") + id;
}

QString QelFileTypeAccess::DesktopFileName() const {
  const QString id = ClassId();
  return id.isEmpty() ? QString() : id + QStringLiteral(".desktop");
}

QByteArray QelFileTypeAccess::MimePackage() const {
  QByteArray xml;
  QXmlStreamWriter writer(&xml);
  writer.setAutoFormatting(true);
  writer.writeStartDocument();
  writer.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
  writer.writeStartElement(QStringLiteral("mime-info"));
  writer.writeStartElement(QStringLiteral("mime-type"));
  writer.writeAttribute(QStringLiteral("type"), MimeType());
  if (!m_description.isEmpty()) writer.writeTextElement(QStringLiteral("comment"), m_description);
  writer.writeEmptyElement(QStringLiteral("glob"));
  writer.writeAttribute(QStringLiteral("pattern"), QStringLiteral("*.") + NormalizedExtension());
  writer.writeEndElement();
  writer.writeEndElement();
  writer.writeEndDocument();
  return xml;
}

QStringList QelFileTypeAccess::DesktopTypes() const {
  QStringList types;
  const QString own = MimeType();
  for (const QMimeType& type : QMimeDatabase().mimeTypesForFileName(QStringLiteral("file.") + NormalizedExtension()))
    if (type.name() != own && type.name() != QLatin1String("application/octet-stream")) types << type.name();
  types.sort();
  types.removeDuplicates();
  return types;
}

QByteArray QelFileTypeAccess::DesktopEntry(const QStringList& types, const QString& exec, const QString& icon,
                                           bool hidden) const {
  const QString program = m_className.section(QLatin1Char('.'), 0, 0);
  QString entry = QStringLiteral("[Desktop Entry]\nType=Application\n");
  entry += QStringLiteral("Name=") + qel::EscapeDesktopString(program.isEmpty() ? m_className : program) + '\n';
  if (!m_description.isEmpty()) entry += QStringLiteral("Comment=") + qel::EscapeDesktopString(m_description) + '\n';
  entry += QStringLiteral("Exec=") + exec + '\n';
  if (!icon.isEmpty()) entry += QStringLiteral("Icon=") + qel::EscapeDesktopString(icon) + '\n';
  entry += QStringLiteral("MimeType=") + types.join(QLatin1Char(';')) + QStringLiteral(";\n");
  if (hidden) entry += QStringLiteral("NoDisplay=true\n");
  entry += QStringLiteral("Terminal=false\n");
  return entry.toUtf8();
}

QString QelFileTypeAccess::ResolveIcon(const QString& dataHome, bool& ok) const {
  const QString file = IconFile(m_defaultIcon);
  if (file.isEmpty()) return QString();
  const bool ownProgram = QCoreApplication::instance() && SameFile(file, QCoreApplication::applicationFilePath());
  if (ownProgram && qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
      !QGuiApplication::windowIcon().isNull()) {
    QString name = MimeType();
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    const QString path = QStringLiteral("%1/icons/hicolor/%2x%2/mimetypes/%3.png").arg(dataHome).arg(kIconSize).arg(name);
    if (qel::WriteFileIfChanged(path, PngOf(QGuiApplication::windowIcon())) == qel::WriteResult::Failed) ok = false;
    return path;
  }
  if (!ownProgram && QImageReader(file).canRead()) return QFileInfo(file).absoluteFilePath();
  return QString();
}

int QelFileTypeAccess::RegSetAllInfo() {
  const QString command = m_documentShellOpenCommand.isEmpty() ? m_shellOpenCommand : m_documentShellOpenCommand;
  const QStringList arguments = qel::SplitShellCommand(command);
  if (NormalizedExtension().isEmpty() || ClassId().isEmpty() || arguments.isEmpty() || arguments.front().isEmpty())
    return 0;
  const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (dataHome.isEmpty()) return 0;

  bool ok = true;
  const QString mimeDir = dataHome + QStringLiteral("/mime");
  const QString package = mimeDir + QStringLiteral("/packages/") + ClassId() + QStringLiteral(".xml");
  QStringList types = DesktopTypes();
  qel::WriteResult mime = qel::WriteResult::Unchanged;
  if (types.isEmpty()) {
    types << MimeType();
    mime = qel::WriteFileIfChanged(package, MimePackage());
  } else if (QFile::exists(package)) {
    mime = QFile::remove(package) ? qel::WriteResult::Written : qel::WriteResult::Failed;
  }
  const QString icon = ResolveIcon(dataHome, ok);
  const QString applicationsDir = dataHome + QStringLiteral("/applications");
  const QString entryPath = applicationsDir + '/' + DesktopFileName();
  const bool hidden = qel::ProgramShownByAnotherEntry(arguments.front(), entryPath);
  const qel::WriteResult desktop =
      qel::WriteFileIfChanged(entryPath, DesktopEntry(types, qel::DesktopExecLine(arguments), icon, hidden));

  if (mime == qel::WriteResult::Written) qel::RunTool(QStringLiteral("update-mime-database"), {mimeDir});
  if (desktop == qel::WriteResult::Written)
    qel::RunTool(QStringLiteral("update-desktop-database"), {applicationsDir});
  if (mime == qel::WriteResult::Failed || desktop == qel::WriteResult::Failed) ok = false;
  return ok ? 1 : 0;
}
