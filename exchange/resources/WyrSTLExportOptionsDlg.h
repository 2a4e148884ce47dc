#pragma once
#include "WyrFileTypeOptionsDlg.h"

// Dialog 19002: asks whether an STL file is written as ASCII or binary.
class WyrSTLExportOptionsDlg : public WyrFileTypeOptionsDlg {
 public:
  enum { IDD = 19002 };

  explicit WyrSTLExportOptionsDlg(QWidget* parent = nullptr);
};
