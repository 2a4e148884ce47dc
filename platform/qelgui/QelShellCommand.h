#pragma once
// Shell open commands as the registration takes them: arguments separated by blanks, an argument
// with blanks in double quotes, a backslash before '"' or '\' taking it literally; "%1" stands for
// the document's path. They are turned into the Exec line of a desktop entry.
#include <QString>
#include <QStringList>

namespace qel {

// Quotes one argument so that SplitShellCommand gives it back unchanged.
QString QuoteShellArgument(const QString& argument);

// The arguments of a shell open command; empty when the command is empty or a quote is not closed.
QStringList SplitShellCommand(const QString& command);

// The Exec value of a desktop entry for the arguments: "%1" becomes the %f field code, every other
// argument is quoted as desktop entries' Exec rules require and '%' is doubled. The result is
// already escaped as a desktop-entry string value.
QString DesktopExecLine(const QStringList& arguments);

// Escapes a desktop-entry string value (backslash, line feed, tab, carriage return).
QString EscapeDesktopString(const QString& value);

// The program of an Exec value as it stands in a desktop entry (string escapes, then quoting, as
// DesktopExecLine writes them): its first argument. Empty when there is none or a quote is open.
QString DesktopExecProgram(const QString& exec);

}  // namespace qel
