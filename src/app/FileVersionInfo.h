#pragma once

#include <QString>

// The version facts of a program file. Our own executables carry the
// version they were built as; other files have none, so their texts stay
// empty and their flags false.
struct TFileVersionInfo {
    QString TypeName;  // the desktop's name for the file's type
    QString CompanyName;
    QString FileDescription;
    QString FileVersion;
    QString InternalName;
    QString LegalCopyright;
    QString LegalTrademarks;
    QString OriginalFilename;
    QString ProductName;
    QString ProductVersion;
    QString Comments;
    QString PrivateBuild;
    QString SpecialBuild;
    QString FileType;  // "Application", "DLL", …
    bool Debug = false;
    bool PreRelease = false;
    bool Patched = false;
    bool PrivateBuildFlag = false;
    bool InfoInferred = false;
    bool SpecialBuildFlag = false;
};

TFileVersionInfo ReadFileVersionInfo(const QString& path);
