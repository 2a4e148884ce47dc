#pragma once
// The switches that only ask the program about itself: "--help" (or "-h") prints how to call the
// program, "--version" its name and version. Both end the program before any window exists, so
// they work without a display. "--" ends the switches: what follows is a file name.
#include <QStringList>
#include <cstdio>

// The exit code when the arguments (without the program name) hold such a switch, whose text has
// then been written to out; -1 when the program goes on as usual.
int AnswerInformationSwitch(const QStringList& arguments, FILE* out);

// The text that "--help" prints.
extern const char* const kUsageText;
