#pragma once
// The error-text convention every exported converter class follows. Each class keeps one static
// ErrorText: SetError formats its arguments and replaces the text, GetError returns a copy. A
// successful call never clears it, so it is meaningful only right after a call that returned 0.
//
// The text is kept per thread: GetError returns the text of the calling thread's last failure, so
// conversions on two threads at once never see or overwrite each other's texts. A thread starts
// with an empty text.
//
// A text from elsewhere (another class's GetError, an outside library's reason) must be stored
// unchanged: SetError("%s", text), never SetError(text). The format attribute makes the compiler
// flag a non-literal format.
//
// Neither lets an allocation failure out: when the text cannot be copied GetError returns an empty
// one, and when it cannot be formatted SetError leaves "Insufficient memory" (or, failing that, an
// empty text).
#include <cstdarg>

#include "CString.h"
#include "WyrAllocationGuard.h"

// SetError's formatting, which memory running out cannot interrupt.
inline void WyrFormatErrorText(CString& text, const char* format, va_list args) WYR_PRINTF_FORMAT(2, 0);
inline void WyrFormatErrorText(CString& text, const char* format, va_list args) {
  try {
    text.FormatV(format, args);
    return;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  try {
    text = kWyrInsufficientMemory;
  } catch (const std::bad_alloc&) {
    text.Empty();
  }
}

// Declares ErrorText, GetError and SetError in a class body; leaves the access at public.
#define WYR_DECLARE_ERROR_TEXT()                                      \
 public:                                                              \
  static CString GetError();                                          \
  static void SetError(const char* format, ...) WYR_PRINTF_FORMAT(1, 2); \
                                                                      \
 protected:                                                           \
  static thread_local CString ErrorText;                              \
                                                                      \
 public:

// Defines them, once, in the class's source file.
#define WYR_IMPLEMENT_ERROR_TEXT(Class)                  \
  thread_local CString Class::ErrorText;                 \
  CString Class::GetError() try {                        \
    return ErrorText;                                    \
  } catch (const std::bad_alloc&) {                      \
    return CString();                                    \
  }                                                      \
  void Class::SetError(const char* format, ...) {        \
    va_list args;                                        \
    va_start(args, format);                              \
    WyrFormatErrorText(ErrorText, format, args);         \
    va_end(args);                                        \
  }

// The do-nothing default constructor, destructor and copy assignment that every exported class of
// static functions carries.
#define WYR_DECLARE_TRIVIAL_MEMBERS(Class) \
 public:                                   \
  Class();                                 \
  ~Class();                                \
  Class(const Class&) = default;           \
  Class& operator=(const Class&);

#define WYR_IMPLEMENT_TRIVIAL_MEMBERS(Class) \
  Class::Class() {}                          \
  Class::~Class() {}                         \
  Class& Class::operator=(const Class&) { return *this; }
