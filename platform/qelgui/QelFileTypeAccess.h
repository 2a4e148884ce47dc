#pragma once
// Registers a program as the desktop's handler of a file extension. On Linux the association is
// written the XDG way under $XDG_DATA_HOME (default ~/.local/share):
//   applications/<id>.desktop      a desktop entry that opens such files: Exec=<program> %f
//   mime/packages/<id>.xml        a shared-mime-info package declaring the type application/x-<id>
//                                  with the glob *.<ext>, only when the desktop knows no type for
//                                  the extension; otherwise the entry takes the types it knows
//                                  ("*.stl" files stay model/stl, so other programs keep them)
//   icons/hicolor/48x48/mimetypes/ the document icon, when it can be resolved
// where <id> is the document class name in lower case with '-' for anything but letters and
// digits ("ZynViewer.ZynDocument" gives "zynviewer-zyndocument"). The entry is hidden from the
// desktop's menus (NoDisplay) when another entry already shows the same program there (an
// installed one, or the entry of another extension of the same program), so that the program
// appears once. Files are rewritten only when their contents change; the MIME and desktop caches
// are then refreshed with update-mime-database and update-desktop-database when those tools
// exist. Nothing else is removed; a package of the class written by an earlier registration,
// when the extension has a type of the desktop's now, is removed, so that it no longer re-types
// the extension's files.
#include <QString>
#include <QStringList>

class QelFileTypeAccess {
 public:
  QelFileTypeAccess();
  virtual ~QelFileTypeAccess();

  // The extension, with or without the leading dot ("ZYN", ".stl"); letters, digits, '_', '+', '-'.
  void SetExtension(const char* extension);
  // Open command for files of the extension and for documents of the class. Blank-separated
  // arguments, double quotes around an argument with blanks, backslash before '"' or '\'; "%1" is
  // the document. The class command wins when both are set.
  void SetShellOpenCommand(const char* command);
  void SetDocumentShellOpenCommand(const char* command);
  // "Program.Type"; the part before the first '.' names the program in the desktop entry.
  void SetDocumentClassName(const char* name);
  void SetDocumentDescription(const char* description);
  // "<file>,<index>": the program's own icon when <file> is the running program, else an image file.
  void SetDocumentDefaultIcon(const char* icon);

  // Writes the association. 1 when every file is in place, 0 when the settings are incomplete or
  // invalid or a file cannot be written. Failing cache refreshes are ignored.
  virtual int RegSetAllInfo();

  // The MIME type of the class (declared only for an extension the desktop has no type for) and
  // the desktop entry's file name; empty when invalid.
  QString MimeType() const;
  QString DesktopFileName() const;

 private:
  QString ClassId() const;
  QString NormalizedExtension() const;
  QString ResolveIcon(const QString& dataHome, bool& ok) const;
  // The types the desktop already gives the extension's files, other than the class's own.
  QStringList DesktopTypes() const;
  QByteArray MimePackage() const;
  QByteArray DesktopEntry(const QStringList& types, const QString& exec, const QString& icon, bool hidden) const;

  QString m_extension;
  QString m_shellOpenCommand;
  QString m_documentShellOpenCommand;
  QString m_className;
  QString m_description;
  QString m_defaultIcon;
};
