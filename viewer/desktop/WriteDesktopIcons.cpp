// Writes the program's icon into a hicolor icon theme folder at the theme's usual sizes, for
// installing: <folder>/<n>x<n>/apps/zynviewer.png, and the same picture as the icon of the Zyn file
// type, <n>x<n>/mimetypes/application-x-zynviewer-zyndocument.png (the file type's icon is the
// program's, as the registration at start makes it).
// usage: zynviewer_desktop_icons <folder>
#include <QDir>
#include <QImage>
#include <cstdio>

#include "Resource.h"
#include "Resources.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  int failures = 0;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QImage icon = res::RenderIcon(IDR_MAINFRAME, size);
    for (const char* file : {"apps/zynviewer.png", "mimetypes/application-x-zynviewer-zyndocument.png"}) {
      const QString path = QStringLiteral("%1/%2x%2/%3").arg(folder).arg(size).arg(QLatin1String(file));
      if (!QDir().mkpath(path.section(QLatin1Char('/'), 0, -2)) || !icon.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
        ++failures;
      }
    }
  }
  return failures == 0 ? 0 : 1;
}
