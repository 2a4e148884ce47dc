#pragma once
// Whether the window system can be reached before the QApplication is made: Qt ends the program
// with an abort when its platform cannot start. Only the X11 platform (Qt's default here) is
// checked; any other platform is left to Qt.
#include <QStringList>
#include <string>

// True when the windows can be shown; otherwise false with one line saying why in reason. The
// arguments are the program's (without its name): "-platform" and "-display" count, as for Qt.
bool DisplayAvailable(const QStringList& arguments, std::string& reason);
