#pragma once
#include "WyrFileTypeOptionsDlg.h"

// Dialog 19003: asks whether a VTK file is written as ASCII or binary.
class WyrVTKExportOptionsDlg : public WyrFileTypeOptionsDlg {
 public:
  enum { IDD = 19003 };

  explicit WyrVTKExportOptionsDlg(QWidget* parent = nullptr);
};
