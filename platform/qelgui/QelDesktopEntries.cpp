#include "QelDesktopEntries.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include "QelShellCommand.h"

namespace qel {

namespace {

// The keys of an entry's [Desktop Entry] group that decide whether it shows a program.
struct EntryKeys {
  QString type, exec;
  bool noDisplay = false, hidden = false;
};

EntryKeys ReadEntryKeys(const QString& path) {
  EntryKeys keys;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return keys;
  bool inMainGroup = false;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      if (inMainGroup) break;
      inMainGroup = line == QLatin1String("[Desktop Entry]");
      continue;
    }
    const int equals = line.indexOf(QLatin1Char('='));
    if (!inMainGroup || equals < 0) continue;
    const QString key = line.left(equals).trimmed(), value = line.mid(equals + 1).trimmed();
    if (key == QLatin1String("Type")) keys.type = value;
    else if (key == QLatin1String("Exec")) keys.exec = value;
    else if (key == QLatin1String("NoDisplay")) keys.noDisplay = value == QLatin1String("true");
    else if (key == QLatin1String("Hidden")) keys.hidden = value == QLatin1String("true");
  }
  return keys;
}

// The file a program name stands for: a path as it is, a bare name through the search path.
QString CanonicalProgram(const QString& program) {
  if (program.isEmpty()) return QString();
  const QString file = program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
  return file.isEmpty() ? QString() : QFileInfo(file).canonicalFilePath();
}

}  // namespace

bool ProgramShownByAnotherEntry(const QString& program, const QString& ownEntry) {
  const QString wanted = CanonicalProgram(program);
  if (wanted.isEmpty()) return false;
  const QString own = QFileInfo(ownEntry).absoluteFilePath();
  QSet<QString> seenIds;
  for (const QString& dataDir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    const QDir applications(dataDir + QStringLiteral("/applications"));
    QDirIterator it(applications.path(), {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      // The id: the path below applications/ with '-' for '/'.
      const QString id = applications.relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-'));
      if (seenIds.contains(id)) continue;
      seenIds.insert(id);
      if (QFileInfo(path).absoluteFilePath() == own) continue;
      const EntryKeys keys = ReadEntryKeys(path);
      if (keys.type == QLatin1String("Application") && !keys.noDisplay && !keys.hidden &&
          CanonicalProgram(DesktopExecProgram(keys.exec)) == wanted)
        return true;
    }
  }
  return false;
}

}  // namespace qel
