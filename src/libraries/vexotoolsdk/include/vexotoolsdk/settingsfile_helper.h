// A per-user copy of a settings file below "~/.config/<organisation>/<product>",
// made from a default file that ships with the tools.
//
//     cSettingsfileHelper oHelper("/opt/vexo/settings/editor.cesettings",
//                                 "Editor", "Vendor", cSettingsfileHelper::UseExisting);
//     const cString strFile = oHelper.GetOrCreateFile(true); // the default when missing
//
// Failures are thrown as tResult objects.
#ifndef VEXOTOOLSDK_SETTINGSFILE_HELPER_H
#define VEXOTOOLSDK_SETTINGSFILE_HELPER_H

#include <vexo_util/core/filename.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace tool
{

class cSettingsfileHelper
{
public:
    enum Mode : tInt32
    {
        /// A missing per-user file is created as a copy of the default file.
        CopyDefault = 0,
        /// A missing per-user file is not created.
        UseExisting = 1
    };

    /// @throw tResult ERR_FILE_NOT_FOUND when the default file does not exist
    cSettingsfileHelper(const vexo_util::cString& strDefaultFileUrl,
                        const vexo_util::cString& strProductName,
                        const vexo_util::cString& strOrganisationName,
                        Mode eMode);
    virtual ~cSettingsfileHelper();

    /// Normalises the path and keeps it with its last element as file name.
    /// @throw tResult ERR_FILE_NOT_FOUND when the path does not exist; the
    ///        earlier values stay
    tVoid SetDefaultFileUrl(const vexo_util::cString& strDefaultFileUrl);
    vexo_util::cString GetDefaultFileUrl() const;
    tVoid SetOrganisationName(const vexo_util::cString& strOrganisationName);
    vexo_util::cString GetOrganisationName() const;
    tVoid SetProductName(const vexo_util::cString& strProductName);
    vexo_util::cString GetProductName() const;
    tVoid SetMode(Mode eMode);
    Mode GetMode() const;

    /// The home folder ("HOME", else the account entry's), ".config", the
    /// organisation and the product name.
    /// @throw tResult ERR_NOT_FOUND when no home folder is known
    vexo_util::cFilename GetUserHome() const;
    /**
     * The per-user file when it exists. Otherwise, with UseExisting, the
     * default file (with @p bFallback); with CopyDefault a fresh copy of the
     * default file, or the default file when that fails (with @p bFallback).
     * @throw tResult ERR_FILE_NOT_FOUND without @p bFallback when there is
     *        no per-user file to give
     */
    vexo_util::cString GetOrCreateFile(tBool bFallback) const;
    /// @throw tResult the delete's failure
    tVoid DeleteFileIfExists() const;

private:
    vexo_util::cFilename GetUserFile() const;

    vexo_util::cString m_strDefaultFileUrl;
    vexo_util::cString m_strFileName;
    vexo_util::cString m_strProductName;
    Mode m_eMode;
    vexo_util::cString m_strOrganisationName;
};

} // namespace tool
} // namespace vexo

#endif // VEXOTOOLSDK_SETTINGSFILE_HELPER_H
