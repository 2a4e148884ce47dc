#include "WyrFileTypeOptionsDlg.h"

#include <utility>

using K = DialogControlKind;

WyrFileTypeOptionsDlg::WyrFileTypeOptionsDlg(QWidget* parent, DialogTemplate dialogTemplate)
    : CDialog(parent), m_template(std::move(dialogTemplate)) {}

WyrFileTypeOptionsDlg::~WyrFileTypeOptionsDlg() {}

DialogItem WyrFileTypeOptionsDlg::AsciiRadio() {
  return {K::AutoRadio, IDC_ASCII, "ASCII", 55, 7, 34, 10, DialogGroupStart};
}
DialogItem WyrFileTypeOptionsDlg::BinaryRadio() { return {K::AutoRadio, IDC_BINARY, "Binary", 102, 7, 35, 10}; }
DialogItem WyrFileTypeOptionsDlg::OkButton() { return {K::DefPushButton, IDOK, "&OK", 17, 32, 50, 14}; }
DialogItem WyrFileTypeOptionsDlg::CancelButton() { return {K::PushButton, IDCANCEL, "&Cancel", 76, 32, 50, 14}; }
DialogItem WyrFileTypeOptionsDlg::FileTypeLabel() { return {K::Static, IDC_STATIC, "File type", 7, 7, 27, 8}; }
DialogItem WyrFileTypeOptionsDlg::SeparatorLine() { return {K::EtchedLine, IDC_STATIC, "", 7, 23, 130, 1}; }

DialogTemplate WyrFileTypeOptionsDlg::GetTemplate() const { return m_template; }

void WyrFileTypeOptionsDlg::DoDataExchange(CDataExchange* pDX) { DDX_Radio(pDX, IDC_ASCII, m_fileType); }

void WyrFileTypeOptionsDlg::OnOK() {
  UpdateData(TRUE);
  CDialog::OnOK();
}
