#include "QelShellCommand.h"

namespace qel {

QString QuoteShellArgument(const QString& argument) {
  QString quoted = QStringLiteral("\"");
  for (const QChar ch : argument) {
    if (ch == QLatin1Char('"') || ch == QLatin1Char('\\')) quoted += QLatin1Char('\\');
    quoted += ch;
  }
  quoted += QLatin1Char('"');
  return quoted;
}

QStringList SplitShellCommand(const QString& command) {
  QStringList arguments;
  QString current;
  bool inArgument = false;
  bool inQuotes = false;
  for (int i = 0; i < command.size(); ++i) {
    const QChar ch = command[i];
    if (ch == QLatin1Char('\\') && i + 1 < command.size() &&
        (command[i + 1] == QLatin1Char('"') || command[i + 1] == QLatin1Char('\\'))) {
      current += command[++i];
      inArgument = true;
    } else if (ch == QLatin1Char('"')) {
      inQuotes = !inQuotes;
      inArgument = true;
    } else if ((ch == QLatin1Char(' ') || ch == QLatin1Char('\t')) && !inQuotes) {
      if (inArgument) arguments << current;
      current.clear();
      inArgument = false;
    } else {
      current += ch;
      inArgument = true;
    }
  }
  if (inQuotes) return {};
  if (inArgument) arguments << current;
  return arguments;
}

namespace {

// Characters that make a desktop entry's Exec key require a quoted argument.
bool NeedsQuoting(const QString& argument) {
  static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
  if (argument.isEmpty()) return true;
  for (const QChar ch : argument)
    if (reserved.contains(ch)) return true;
  return false;
}

QString QuoteExecArgument(QString argument) {
  argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
  if (!NeedsQuoting(argument)) return argument;
  QString quoted = QStringLiteral("\"");
  for (const QChar ch : argument) {
    if (ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('$') || ch == QLatin1Char('\\'))
      quoted += QLatin1Char('\\');
    quoted += ch;
  }
  quoted += QLatin1Char('"');
  return quoted;
}

}  // namespace

QString DesktopExecLine(const QStringList& arguments) {
  QStringList parts;
  for (const QString& argument : arguments)
    parts << (argument == QLatin1String("%1") ? QStringLiteral("%f") : QuoteExecArgument(argument));
  return EscapeDesktopString(parts.join(QLatin1Char(' ')));
}

QString EscapeDesktopString(const QString& value) {
  QString escaped;
  escaped.reserve(value.size());
  for (const QChar ch : value) {
    switch (ch.unicode()) {
      case '\\': escaped += QStringLiteral("\\\\"); break;
      case '\n': escaped += QStringLiteral("\\n"); break;
      case '\t': escaped += QStringLiteral("\\t"); break;
      case '\r': escaped += QStringLiteral("\\r"); break;
      default: escaped += ch;
    }
  }
  return escaped;
}

namespace {

QString UnescapeDesktopString(const QString& value) {
  QString text;
  text.reserve(value.size());
  for (int i = 0; i < value.size(); ++i) {
    if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    switch (value[++i].unicode()) {
      case 's': text += QLatin1Char(' '); break;
      case 'n': text += QLatin1Char('\n'); break;
      case 't': text += QLatin1Char('\t'); break;
      case 'r': text += QLatin1Char('\r'); break;
      default: text += value[i];
    }
  }
  return text;
}

}  // namespace

QString DesktopExecProgram(const QString& exec) {
  const QString line = UnescapeDesktopString(exec).trimmed();
  QString program;
  if (line.startsWith(QLatin1Char('"'))) {
    int i = 1;
    for (; i < line.size() && line[i] != QLatin1Char('"'); ++i) {
      if (line[i] == QLatin1Char('\\') && i + 1 < line.size()) ++i;
      program += line[i];
    }
    if (i == line.size()) return QString();  // the quote is never closed
  } else {
    program = line.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
  }
  return program.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

}  // namespace qel
