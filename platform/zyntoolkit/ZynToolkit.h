#pragma once
// The Zyn conversion library's C interface (libZynToolkit.so). Callers load it at run time and look
// the two functions up by name; the typedefs give their types.
#ifdef __cplusplus
extern "C" {
#endif

#define ZYN_TOOLKIT_API __attribute__((visibility("default")))
#define ZYN_REASON_SIZE 256

// The reasons ConvertFile gives when the password is what keeps a Zyn file closed: a caller may ask
// for one (or another one) and try again. Every other reason is final.
#define ZYN_REASON_PASSWORD_NEEDED "The Zyn file is protected by a password."
#define ZYN_REASON_WRONG_PASSWORD "The password is wrong."

// Converts a Zyn file into a binary STL file or a binary STL file into a Zyn file; the source's
// content decides which. The password of the Zyn side is used (sourcePassword when reading a Zyn
// file, targetPassword when writing one; an empty one writes a file without password); the other is
// ignored. A null targetPassword asks for an STL target: the source must then be a Zyn file. Returns
// nonzero when the target was written. Otherwise returns 0, leaves the target as it was and puts a
// short zero-terminated sentence into reason (ZYN_REASON_SIZE bytes, may be null).
//
// The target is written all or nothing: a new unnamed file beside it, named and renamed over it
// only when complete. A symbolic link is followed (it stays a link); a character device or FIFO is
// written directly, and so is a file that has no name (a memfd or O_TMPFILE file given as
// /proc/self/fd/N), which is emptied first; a target of any other kind is refused. A Zyn source is
// read piece by piece: memory stays the same whatever the file's size.
ZYN_TOOLKIT_API int ConvertFile(const char* source, const char* target, const char* sourcePassword,
                                const char* targetPassword, char* reason);

// Nonzero when the password opens the Zyn file at path (a file without password opens with any
// password, the empty one included); 0 otherwise, also when the file is missing or not a Zyn file.
ZYN_TOOLKIT_API int IsPasswordValid(const char* path, const char* password);

typedef int (*ZynConvertFileFunction)(const char*, const char*, const char*, const char*, char*);
typedef int (*ZynIsPasswordValidFunction)(const char*, const char*);

#ifdef __cplusplus
}
#endif
