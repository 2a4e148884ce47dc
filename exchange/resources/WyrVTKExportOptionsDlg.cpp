#include "WyrVTKExportOptionsDlg.h"

WyrVTKExportOptionsDlg::WyrVTKExportOptionsDlg(QWidget* parent)
    : WyrFileTypeOptionsDlg(parent, DialogTemplate{"VTK Export Options",
                                                   144,
                                                   53,
                                                   {FileTypeLabel(), AsciiRadio(), BinaryRadio(), SeparatorLine(),
                                                    OkButton(), CancelButton()}}) {}
