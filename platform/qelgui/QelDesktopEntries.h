#pragma once
// What the desktop's application entries (applications/*.desktop in the XDG data folders) say
// about a program.
#include <QString>

namespace qel {

// True when a desktop entry other than the one at ownEntry shows the program in the desktop's
// menus: it starts the same program file and is neither NoDisplay nor Hidden. Entries are looked up
// as the desktop does: the user's data folder first, then the system's, an entry hiding any later
// one of the same id.
bool ProgramShownByAnotherEntry(const QString& program, const QString& ownEntry);

}  // namespace qel
