#pragma once
// A locale whose decimal separator is a comma (de_DE.UTF-8), for tests that numbers are read and
// written with a point whatever the process's locale. The machine need not have it installed: under
// CTest it is compiled once per run (tests/support/compile_test_locale.sh, named by
// WYR_TEST_LOCALE_DIR); a test program started by hand compiles it into a private directory.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

class CommaLocale {
 public:
  // Switches the process to the comma locale until the object goes; Active() tells whether it did.
  CommaLocale() {
    const std::string dir = Directory();
    if (!dir.empty()) {
      ::setenv("LOCPATH", dir.c_str(), 1);
      m_active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    EXPECT_TRUE(m_active) << "cannot set up the de_DE.UTF-8 locale (localedef from libc-bin and the locale "
                             "sources from locales are needed)";
  }
  ~CommaLocale() {
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
  }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;
  bool Active() const { return m_active; }

 private:
  // The compiled locale's directory; empty when it cannot be made.
  static std::string Directory() {
    const char* shared = std::getenv("WYR_TEST_LOCALE_DIR");
    return shared && *shared ? std::string(shared) : PrivateDirectory();
  }
  // A directory of this process's own, removed when the process ends.
  static std::string PrivateDirectory() {
    struct Compiled {
      std::string made;  // the directory, whether or not localedef succeeded
      std::string usable;
      Compiled() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/wyrlocale-XXXXXX";
        if (!::mkdtemp(&pattern[0])) return;
        made = pattern;
        const std::string command = "localedef -i de_DE -f UTF-8 '" + made + "/de_DE.UTF-8' >/dev/null 2>&1";
        // localedef reports warnings with exit status 1 but still writes the locale.
        const int status = std::system(command.c_str());
        if (status == 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 1)) usable = made;
      }
      ~Compiled() {
        std::error_code ignored;
        if (!made.empty()) std::filesystem::remove_all(made, ignored);
      }
    };
    static const Compiled compiled;
    return compiled.usable;
  }
  bool m_active = false;
};
