#pragma once
#include "Dialog.h"

// Dialog 19000: asks for the version of a 3DM archive to write.
class Wyr3DMExportOptionsDlg : public CDialog {
 public:
  enum { IDD = 19000, IDC_VERSION = 19000 };

  explicit Wyr3DMExportOptionsDlg(QWidget* parent = nullptr) : CDialog(parent) {}
  ~Wyr3DMExportOptionsDlg() override;

  int m_version = -1;  // selected item: 0 "2.0", 1 "3.0", 2 "4.0"; -1 none

 protected:
  DialogTemplate GetTemplate() const override;
  // Fills the version list (the items a resource would carry), then shows the member.
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};
