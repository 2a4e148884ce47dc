#include "ZynStatus.h"

#include "ZynToolkit.h"

namespace zyn {

const char* ReasonText(Status status) {
  switch (status) {
    case Status::Ok: return "";
    case Status::MissingArgument: return "A file name is missing.";
    case Status::SourceUnreadable: return "The source file cannot be read.";
    case Status::NotZyn: return "The file is not a Zyn file.";
    case Status::NotZynOrStl: return "The source file is neither a Zyn file nor a binary STL file.";
    case Status::Damaged: return "The Zyn file is damaged.";
    case Status::NewerVersion: return "The Zyn file was written by a newer version of the Zyn toolkit.";
    case Status::PasswordNeeded: return ZYN_REASON_PASSWORD_NEEDED;
    case Status::WrongPassword: return ZYN_REASON_WRONG_PASSWORD;
    case Status::OutOfMemory: return "There is not enough memory to convert the file.";
    case Status::TargetUnwritable: return "The target file cannot be written.";
  }
  return "The conversion failed.";
}

}  // namespace zyn
