#include "InformationSwitches.h"

#include "ZynViewer.h"

const char* const kUsageText =
    "Usage: ZynViewer [file]\n"
    "       ZynViewer /p file\n"
    "       ZynViewer /pt file printer\n"
    "Shows the meshes of an STL (.stl) or Zyn (.zyn) file in a 3-D view and saves them again.\n"
    "\n"
    "  file              the STL or Zyn file to open\n"
    "  /p file           print the file on the default printer and end\n"
    "  /pt file printer  print the file on the printer named and end\n"
    "  -h, --help        print this text and end\n"
    "  --version         print the program's name and version and end\n"
    "\n"
    "The Windows automation switches /Embedding, /Automation, /Register and /Unregister are\n"
    "accepted and change nothing. Help on the program's commands: F1 in its window.\n";

namespace {

// 0 when everything written reached the stream's file, 1 otherwise (a closed or full output).
int Written(FILE* out) { return std::fflush(out) == 0 && !std::ferror(out) ? 0 : 1; }

}  // namespace

int AnswerInformationSwitch(const QStringList& arguments, FILE* out) {
  for (const QString& argument : arguments) {
    if (argument == QLatin1String("--")) return -1;
    if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
      std::fputs(kUsageText, out);
      return Written(out);
    }
    if (argument == QLatin1String("--version")) {
      std::fprintf(out, "%s\n", kViewerTitle);
      return Written(out);
    }
  }
  return -1;
}
