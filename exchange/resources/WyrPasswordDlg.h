#pragma once
#include "CString.h"
#include "Dialog.h"

// Dialog 22002: asks for a password with a prompt; the characters typed are hidden.
class WyrPasswordDlg : public CDialog {
 public:
  enum { IDD = 22002, IDC_PROMPT = 22002, IDC_PASSWORD = 22003 };

  explicit WyrPasswordDlg(QWidget* parent = nullptr) : CDialog(parent) {}
  ~WyrPasswordDlg() override { m_password.Wipe(); }

  CString m_caption;   // window title; the template's "Password" when empty
  CString m_password;  // the edit box's text
  CString m_prompt;    // the static text above it

 protected:
  DialogTemplate GetTemplate() const override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
};
