#include "WyrSTLExportOptionsDlg.h"

WyrSTLExportOptionsDlg::WyrSTLExportOptionsDlg(QWidget* parent)
    : WyrFileTypeOptionsDlg(parent, DialogTemplate{"STL Export Options",
                                                   144,
                                                   53,
                                                   {AsciiRadio(), BinaryRadio(), OkButton(), CancelButton(),
                                                    FileTypeLabel(), SeparatorLine()}}) {}
