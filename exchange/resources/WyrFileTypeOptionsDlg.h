#pragma once
#include "Dialog.h"

// The export-options dialog that asks whether a file is written as ASCII or binary. The STL and
// VTK converters each show one; they differ only in the dialog's id, title and control order,
// which each gives as its template.
class WyrFileTypeOptionsDlg : public CDialog {
 public:
  enum { IDC_ASCII = 19001, IDC_BINARY = 19002 };

  ~WyrFileTypeOptionsDlg() override;

  int m_fileType = -1;  // 0 ASCII, 1 binary; no radio is checked for any other value

 protected:
  WyrFileTypeOptionsDlg(QWidget* parent, DialogTemplate dialogTemplate);

  // The layout every file-type dialog shares: the two radios, OK and Cancel, the label and the
  // line under it, in dialog units.
  static DialogItem AsciiRadio();
  static DialogItem BinaryRadio();
  static DialogItem OkButton();
  static DialogItem CancelButton();
  static DialogItem FileTypeLabel();
  static DialogItem SeparatorLine();

  DialogTemplate GetTemplate() const override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

 private:
  DialogTemplate m_template;
};
