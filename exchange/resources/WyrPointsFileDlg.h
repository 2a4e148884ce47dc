#pragma once
#include "CString.h"
#include "Dialog.h"
#include "Wyr3dPoint.h"
#include "opennurbs_array.h"

class QListWidget;

// Dialog 9000, "Point File": the user picks a point file, sees its first lines, chooses the column
// layout and the delimiters, and sees the points that result. Every change of layout or delimiter
// parses the whole file again into the dialog's own array; OK hands the last parse to the caller's
// array, Cancel leaves that array as it was.
class WyrPointsFileDlg : public CDialog {
 public:
  enum {
    IDD = 9000,
    IDC_PATH = 9000,
    IDC_BROWSE = 9001,
    IDC_PREVIEW = 9002,
    IDC_FORMAT = 9003,
    IDC_COMMA = 9004,
    IDC_SEMICOLON = 9005,
    IDC_SPACE = 9006,
    IDC_TAB = 9007,
    IDC_OTHER = 9008,
    IDC_OTHER_TEXT = 9009,
    IDC_OUTPUT = 9010
  };
  static constexpr int kPreviewLines = 100;
  static constexpr int kListedPoints = 101;

  explicit WyrPointsFileDlg(QWidget* parent = nullptr) : CDialog(parent) {}

  CString m_path;     // the point file (control 9000)
  CString m_other;    // the other delimiter (9009); its first character counts
  int m_format = -1;  // the layout, index of combo 9003
  int m_comma = 0, m_other_checked = 0, m_semicolon = 0, m_space = 0, m_tab = 0;
  ON_ClassArray<Wyr3dPoint>* m_points = nullptr;  // the caller's array, receives the last parse on OK

 protected:
  DialogTemplate GetTemplate() const override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int id) override;

  void OnBrowse();
  void OnFormatChanged();
  // Shows the first lines of the file in the preview list.
  void LoadPreview();
  // Reads the file with the chosen layout and delimiters and lists the points.
  void ParsePoints();

 private:
  // Moves the members into the controls without taking the moves for the user's changes.
  void ShowMembers();
  void ConnectChangeNotifications();
  CString DelimiterSetOfControls() const;
  QListWidget* List(int id) const;

  bool m_showingMembers = false;
  ON_ClassArray<Wyr3dPoint> m_parsed;  // the points of the last parse
};
