#include "WyrPointsFileDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <cstdio>

#include "DelimiterSet.h"
#include "MessageBox.h"
#include "WaitCursor.h"
#include "WyrLineReader.h"
#include "WyrPoints.h"
#include "opennurbs_locale.h"

namespace {

const char* const kLayoutNames[] = {
    "X, Y, Z",
    "Number, X, Y, Z",
    "X, Y, Z, Description",
    "Number, X, Y, Z, Description",
    "Northing, Easting, Elevation",
    "Number, Northing, Easting, Elevation",
    "Northing, Easting, Elevation, Description",
    "Number, Northing, Easting, Elevation, Description",
};

// The first character of text (a whole UTF-8 sequence), or an empty text.
CString FirstCharacter(const CString& text) {
  if (text.IsEmpty()) return CString();
  const size_t length = static_cast<size_t>(text.GetLength());
  return CString(text.GetString(), static_cast<int>(DelimiterSet::CharacterLength(text.GetString(), length)));
}

}  // namespace

DialogTemplate WyrPointsFileDlg::GetTemplate() const {
  using K = DialogControlKind;
  return DialogTemplate{"Point File",
                        329,
                        284,
                        {
                            {K::GroupBox, IDC_STATIC, "Input", 7, 7, 315, 155},
                            {K::Static, IDC_STATIC, "Point file name", 16, 22, 47, 8},
                            {K::Edit, IDC_PATH, "", 66, 20, 189, 12, DialogReadOnly},
                            {K::PushButton, IDC_BROWSE, "&Browse...", 262, 20, 50, 13},
                            {K::Static, IDC_STATIC, "Preview (first 100 lines)", 16, 38, 73, 8},
                            {K::ListBox, IDC_PREVIEW, "", 16, 50, 296, 67},
                            {K::Static, IDC_STATIC, "Format", 16, 125, 22, 8},
                            {K::DropList, IDC_FORMAT, "", 66, 123, 246, 158},
                            {K::Static, IDC_STATIC, "Delimiters", 16, 143, 31, 8},
                            {K::CheckBox, IDC_TAB, "Tab", 66, 143, 29, 10},
                            {K::CheckBox, IDC_SEMICOLON, "Semicolon", 113, 143, 49, 10},
                            {K::CheckBox, IDC_COMMA, "Comma", 165, 143, 39, 10},
                            {K::CheckBox, IDC_SPACE, "Space", 215, 143, 37, 10},
                            {K::CheckBox, IDC_OTHER, "Other", 264, 143, 33, 10},
                            {K::Edit, IDC_OTHER_TEXT, "", 299, 141, 13, 12},
                            {K::GroupBox, IDC_STATIC, "Output (Number, X, Y, Z, Description)", 7, 166, 315, 90},
                            {K::ListBox, IDC_OUTPUT, "", 17, 180, 296, 67},
                            {K::DefPushButton, IDOK, "&OK", 110, 263, 50, 14},
                            {K::PushButton, IDCANCEL, "&Cancel", 168, 263, 50, 14},
                        }};
}

void WyrPointsFileDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_PATH, m_path);
  DDX_Text(pDX, IDC_OTHER_TEXT, m_other);
  DDX_CBIndex(pDX, IDC_FORMAT, m_format);
  DDX_Check(pDX, IDC_COMMA, m_comma);
  DDX_Check(pDX, IDC_OTHER, m_other_checked);
  DDX_Check(pDX, IDC_SEMICOLON, m_semicolon);
  DDX_Check(pDX, IDC_SPACE, m_space);
  DDX_Check(pDX, IDC_TAB, m_tab);
}

BOOL WyrPointsFileDlg::OnInitDialog() {
  if (auto* combo = GetDlgItem<QComboBox>(IDC_FORMAT))
    for (const char* name : kLayoutNames) combo->addItem(QString::fromUtf8(name));
  m_showingMembers = true;
  CDialog::OnInitDialog();
  m_showingMembers = false;
  m_parsed.Empty();
  m_format = 0;
  m_comma = m_semicolon = m_space = m_tab = 1;
  m_other_checked = 0;
  m_other.Empty();
  ShowMembers();
  ConnectChangeNotifications();
  if (!m_path.IsEmpty()) {
    if (QWidget* browse = GetDlgItem(IDC_BROWSE)) browse->setEnabled(false);
    LoadPreview();
    ParsePoints();
  }
  return TRUE;
}

void WyrPointsFileDlg::OnOK() {
  UpdateData(TRUE);
  if (m_points) *m_points = m_parsed;
  CDialog::OnOK();
}

void WyrPointsFileDlg::OnCommand(int id) {
  if (id == IDC_BROWSE) OnBrowse();
}

void WyrPointsFileDlg::ShowMembers() {
  m_showingMembers = true;
  UpdateData(FALSE);
  m_showingMembers = false;
}

// The layout list, the delimiter boxes and the other-delimiter text re-parse the file when the
// user changes them; the dialog's own moves of the members into the controls do not.
void WyrPointsFileDlg::ConnectChangeNotifications() {
  QDialog* window = GetWindow();
  auto changed = [this] {
    if (!m_showingMembers) OnFormatChanged();
  };
  if (auto* combo = GetDlgItem<QComboBox>(IDC_FORMAT))
    QObject::connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), window, changed);
  for (int id : {IDC_COMMA, IDC_SEMICOLON, IDC_SPACE, IDC_TAB, IDC_OTHER})
    if (auto* box = GetDlgItem<QCheckBox>(id)) QObject::connect(box, &QCheckBox::clicked, window, changed);
  if (auto* edit = GetDlgItem<QLineEdit>(IDC_OTHER_TEXT))
    QObject::connect(edit, &QLineEdit::textChanged, window, changed);
}

void WyrPointsFileDlg::OnBrowse() {
  // Owned by this dialog, as the file dialog of a modal dialog is, so that it stays in front of it.
  QFileDialog dialog(GetWindow());
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(QStringLiteral("Point Files (*)"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  UpdateData(TRUE);
  m_path = CString(dialog.selectedFiles().front().toUtf8().constData());
  ShowMembers();
  LoadPreview();
  ParsePoints();
}

void WyrPointsFileDlg::OnFormatChanged() { ParsePoints(); }

QListWidget* WyrPointsFileDlg::List(int id) const { return GetDlgItem<QListWidget>(id); }

void WyrPointsFileDlg::LoadPreview() {
  QListWidget* preview = List(IDC_PREVIEW);
  if (!preview) return;
  preview->clear();
  UpdateData(TRUE);
  if (m_path.IsEmpty()) return;
  FILE* file = std::fopen(m_path, "rt");
  if (!file) {
    mfc::MessageBox(GetWindow(), "Error reading point file", "Error", MB_OK | MB_ICONWARNING);
    return;
  }
  WyrLineReader reader(file);
  const char* line = nullptr;
  size_t length = 0;
  for (int shown = 0; shown < kPreviewLines && reader.Next(line, length); ++shown)
    preview->addItem(QString::fromUtf8(line, static_cast<int>(length)));
  const bool failed = reader.ReadFailed();
  std::fclose(file);
  if (failed) {
    // A path that opens but cannot be read (a folder) is as unreadable as a missing file.
    preview->clear();
    mfc::MessageBox(GetWindow(), "Error reading point file", "Error", MB_OK | MB_ICONWARNING);
  }
}

CString WyrPointsFileDlg::DelimiterSetOfControls() const {
  CString set;
  if (m_comma) set += ",";
  if (m_semicolon) set += ";";
  if (m_space) set += " ";
  if (m_tab) set += "\t";
  if (m_other_checked) set += FirstCharacter(m_other);
  return set;
}

void WyrPointsFileDlg::ParsePoints() {
  const CWaitCursor wait;
  QListWidget* preview = List(IDC_PREVIEW);
  QListWidget* output = List(IDC_OUTPUT);
  if (!preview || !output || preview->count() == 0) return;
  output->clear();
  UpdateData(TRUE);
  if (!WyrPoints::Read(m_path, m_format, DelimiterSetOfControls(), &m_parsed)) return;
  const ON_CLocaleScope cLocale;
  const int listed = std::min(m_parsed.Count(), kListedPoints);
  for (int i = 0; i < listed; ++i) {
    const Wyr3dPoint& p = m_parsed[i];
    CString text;
    text.Format("%s, %f, %f, %f, %s", p.number.GetString(), p.point.x, p.point.y, p.point.z,
                p.description.GetString());
    output->addItem(QString::fromUtf8(text));
  }
}
