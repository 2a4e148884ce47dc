#pragma once
// What a replacement keeps of the file it replaces, as careful editors do: the owner and group where
// the process may give them (the group alone when the user belongs to it), the permission bits (less
// the set-user-id and set-group-id bits when the owner, or for set-group-id the group, could not be
// kept) and the extended attributes, which carry the access control list. Internal to the library.
#include <sys/stat.h>

#include <string>

// Gives the new file open at fd what it keeps of the old file (status old, named by oldPath); false
// when even the permission bits could not be set.
bool KeepOwnership(int fd, const struct stat& old, const std::string& oldPath);
