#include "Wyr3DMExportOptionsDlg.h"

#include <QComboBox>

Wyr3DMExportOptionsDlg::~Wyr3DMExportOptionsDlg() {}

DialogTemplate Wyr3DMExportOptionsDlg::GetTemplate() const {
  using K = DialogControlKind;
  return DialogTemplate{"3DM Export Options",
                        123,
                        60,
                        {
                            {K::DropList, IDC_VERSION, "", 66, 7, 50, 56},
                            {K::DefPushButton, IDOK, "&OK", 7, 39, 50, 14},
                            {K::PushButton, IDCANCEL, "&Cancel", 66, 39, 50, 14},
                            {K::Static, IDC_STATIC, "3DM version", 7, 9, 41, 8},
                            {K::EtchedLine, IDC_STATIC, "", 7, 29, 109, 1},
                        }};
}

BOOL Wyr3DMExportOptionsDlg::OnInitDialog() {
  if (auto* combo = GetDlgItem<QComboBox>(IDC_VERSION))
    for (const char* version : {"2.0", "3.0", "4.0"}) combo->addItem(QString::fromLatin1(version));
  return CDialog::OnInitDialog();
}

void Wyr3DMExportOptionsDlg::DoDataExchange(CDataExchange* pDX) { DDX_CBIndex(pDX, IDC_VERSION, m_version); }

void Wyr3DMExportOptionsDlg::OnOK() {
  UpdateData(TRUE);
  CDialog::OnOK();
}
