#include "WyrPasswordDlg.h"

#include <QWidget>

DialogTemplate WyrPasswordDlg::GetTemplate() const {
  using K = DialogControlKind;
  return DialogTemplate{"Password",
                        265,
                        62,
                        {
                            {K::DefPushButton, IDOK, "&OK", 78, 41, 50, 14},
                            {K::PushButton, IDCANCEL, "&Cancel", 136, 41, 50, 14},
                            {K::Static, IDC_PROMPT, "Password", 7, 7, 251, 8},
                            {K::Password, IDC_PASSWORD, "", 7, 20, 251, 12},
                        }};
}

void WyrPasswordDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_PASSWORD, m_password);
  DDX_Text(pDX, IDC_PROMPT, m_prompt);
}

BOOL WyrPasswordDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_caption.IsEmpty()) SetWindowText(m_caption);
  // Typing goes to the edit box from the start; otherwise the default OK button would take the
  // focus and Enter would send an empty password.
  if (QWidget* edit = GetDlgItem(IDC_PASSWORD)) edit->setFocus();
  return TRUE;
}

void WyrPasswordDlg::OnOK() {
  UpdateData(TRUE);
  CDialog::OnOK();
}
