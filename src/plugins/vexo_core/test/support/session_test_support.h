// Stand-ins of the session tests: the fixture session files copied into a
// directory of their own (the session makes its data directory beside its
// file), the texts a session hands out, and the first line of a failure's
// description (what the failing place wrote, before the locations added on
// the way up).
#ifndef VEXOCORE_TEST_SESSION_TEST_SUPPORT_H
#define VEXOCORE_TEST_SESSION_TEST_SUPPORT_H

#include <vexocore/cached_macro_resolver.h>
#include <vexocore/session.h>

#include "system_test_support.h"

#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/testing/installed_runtime.h>

#include <vexo_util/core/result.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace vexo_core_test
{

/// The fixture files of VEXOCORE_SESSION_FILES in a new directory, removed
/// with everything in it. The folder is the caller's: tests of one program
/// name different folders.
class cSessionFiles
{
public:
    explicit cSessionFiles(const char* strFixtures = VEXOCORE_SESSION_FILES)
    {
        char aTemplate[] = "/tmp/vexocore_session_XXXXXX";
        const char* strPath = ::mkdtemp(aTemplate);
        m_strPath = std::filesystem::canonical(strPath != nullptr ? strPath : "/tmp").string();
        std::filesystem::copy(strFixtures, m_strPath, std::filesystem::copy_options::recursive);
    }
    ~cSessionFiles()
    {
        std::error_code oError;
        std::filesystem::remove_all(m_strPath, oError);
    }
    cSessionFiles(const cSessionFiles&) = delete;
    cSessionFiles& operator=(const cSessionFiles&) = delete;

    const std::string& Dir() const { return m_strPath; }
    std::string File(const std::string& strName) const { return m_strPath + "/" + strName; }

private:
    std::string m_strPath;
};

/// The text a getter writes; "<failed>" when it fails.
template <typename Getter>
std::string TextOf(Getter&& fnGet)
{
    std::string strText;
    if (fnGet(vexo::base::ant::vexo_string<std::string>(&strText)).IsFailed())
    {
        return "<failed>";
    }
    return strText;
}

/// The text @p fnGet of @p oObject writes: TextOf(*pSession, &cSession::GetSessionFile).
template <typename Object, typename Method>
std::string TextOf(Object& oObject, Method fnGet)
{
    return TextOf([&](auto&& strText) { return (oObject.*fnGet)(std::move(strText)); });
}

/// The description up to the first location added on the way up; empty
/// for success.
inline std::string FirstLine(const tResult& oResult)
{
    if (oResult.IsOk())
    {
        return std::string();
    }
    const std::string strText = oResult.GetDescription() != nullptr ? oResult.GetDescription() : "";
    return strText.substr(0, strText.find(" [File: "));
}

/// A runtime (the system loader registers with it), the fixture files and a
/// new session, made in this order and ended in reverse.
struct tSessionStand
{
    tSessionStand()
    {
        vexo::model::test::InitXml();
        try
        {
            pSession = vexo::dava::ant::make_object_ptr<vexo::services::ant::cSession>();
        }
        catch (const tResult& oResult)
        {
            ADD_FAILURE() << "the session could not be made: " << oResult.GetDescription();
        }
    }

    /// SetSessionFile with the fixture file @p strName.
    tResult Load(const std::string& strName) const
    {
        return pSession->SetSessionFile(oFiles.File(strName).c_str());
    }

    vexo::dava::testing::cInstalledRuntime oRuntime;
    cSessionFiles oFiles;
    vexo::dava::ant::object_ptr<vexo::services::ant::cSession> pSession;
};

inline tInt32 Code(const tResult& oResult)
{
    return oResult.GetErrorCode().value;
}

inline std::string Resolve(const char* strText)
{
    return vexo::services::ant::cCachedMacroResolver::ResolveMacros(strText).GetPtr();
}

inline std::string Environment(const char* strName)
{
    const char* strValue = std::getenv(strName);
    return strValue != nullptr ? strValue : "<unset>";
}

} // namespace vexo_core_test

#endif // VEXOCORE_TEST_SESSION_TEST_SUPPORT_H
