// What the tests of the description converter share: an empty description
// held by its repository, a log capture, class information, the readers of
// model lists and the components and stand-ins the converter reads.
#ifndef VEXOPLUGINDESCRIPTION_TEST_CONVERTER_TEST_SUPPORT_H
#define VEXOPLUGINDESCRIPTION_TEST_CONVERTER_TEST_SUPPORT_H

#include <vexoplugindescription.h>

#include <vexoxmlbinding.h>

#include <vexofiltersdk/filter_versions.h>
#include <vexosystemsdk/vexo_service.h>

#include <vexobase/anonymous_property.h>
#include <vexobase/properties_helper.h>
#include <vexobase/property.h>
#include <vexobase/property_path.h>
#include <vexobase/property_variable.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/std/log.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vexo_plugindescription_test
{

using vexo::dava::ant::IObject;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::model::IPlugindescriptionModel;
using vexo::plugindescription::devil::cPluginDescriptionConverter;

// Reduces a result to its bare number so that gtest compares and prints integers. Error constants
// go through it too, as in code(ERR_ACCESS_DENIED), so both sides of a comparison have the same
// form.
inline tInt32 code(const tResult& oResult)
{
    return oResult.GetErrorCode().value;
}

inline std::string text(const tResult& oResult)
{
    // A std::string must not be built from a null pointer, so a result without a description reads
    // as empty text.
    return oResult.GetDescription() != nullptr ? oResult.GetDescription() : "";
}

/// A directory of its own below the system's temporary one, removed with
/// everything in it.
class cTempDir
{
public:
    cTempDir()
    {
        // mkdtemp writes the name it chose over the six trailing X characters, so the template has
        // to be a writable string of its own and end in them.
        std::string strTemplate =
            (std::filesystem::temp_directory_path() / "vexoplugindescription_test_XXXXXX").string();
        const char* strPath = ::mkdtemp(strTemplate.data());
        EXPECT_NE(strPath, nullptr);
        // When no directory could be made the path stays empty, which the destructor takes as
        // nothing to remove.
        m_strPath = strPath != nullptr ? strPath : std::string();
    }
    ~cTempDir()
    {
        // With an error code argument remove_all reports a failure instead of throwing, which
        // would end the program if it left a destructor.
        std::error_code oError;
        if (!m_strPath.empty())
        {
            std::filesystem::remove_all(m_strPath, oError);
        }
    }
    // Only joins the path; the file itself is neither created nor checked.
    std::string File(const std::string& strName) const { return m_strPath + "/" + strName; }

private:
    std::string m_strPath;
};

inline std::string read_file(const std::string& strPath)
{
    // Binary mode keeps the bytes as they were saved. A file that cannot be opened yields an empty
    // string, not an error.
    std::ifstream oFile(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(oFile), std::istreambuf_iterator<char>());
}

/// A new empty description, held by a repository of its own.
class cDescription
{
public:
    // The XML platform is initialised before the repository is made, and the root is fetched only
    // after Clear, so that it belongs to the emptied repository. The checks are EXPECT because the
    // ASSERT macros return from the function, which a constructor does not allow.
    cDescription()
    {
        EXPECT_EQ(code(vexo::model::ant::InitializeXmlPlatform()), 0);
        m_pRepository = std::make_shared<vexo::model::cPlugindescriptionModelRepository>();
        EXPECT_EQ(code(m_pRepository->Clear()), 0);
        // The cast gives null when the model is of another type. The check below records that but
        // does not stop, and the other members use the root without testing it.
        m_pRoot = std::dynamic_pointer_cast<IPlugindescriptionModel>(m_pRepository->GetModel());
        EXPECT_TRUE(m_pRoot);
    }

    const std::shared_ptr<IPlugindescriptionModel>& Root() const { return m_pRoot; }
    const std::shared_ptr<vexo::model::cPlugindescriptionModelRepository>& Repository() const
    {
        return m_pRepository;
    }

    /// The number of elements of every component list and of the versions.
    std::vector<tUInt> Counts() const
    {
        // The order is part of the contract, since callers compare the whole vector. A description
        // holding a single service and nothing else gives {0, 0, 0, 0, 0, 0, 1, 0}.
        return {m_pRoot->GetFilterDescriptions()->Count(),
                m_pRoot->GetActiverunnerDescriptions()->Count(),
                m_pRoot->GetSamplestreamDescriptions()->Count(),
                m_pRoot->GetBindingproxyDescriptions()->Count(),
                m_pRoot->GetStreamingSourceDescriptions()->Count(),
                m_pRoot->GetStreamingSinkDescriptions()->Count(),
                m_pRoot->GetServiceDescriptions()->Count(),
                m_pRoot->GetVersions()->Count()};
    }

private:
    std::shared_ptr<vexo::model::cPlugindescriptionModelRepository> m_pRepository;
    std::shared_ptr<IPlugindescriptionModel> m_pRoot;
};

/// The elements of a model list in list order.
template <typename I>
std::vector<std::shared_ptr<I>>
items(const std::shared_ptr<vexo::model::ant::IEventObjectList<I>>& pList)
{
    // A snapshot: elements added to the list later do not appear in it, while the elements
    // themselves are shared with the model.
    std::vector<std::shared_ptr<I>> vecItems;
    for (tUInt nIndex = 0; nIndex < pList->Count(); ++nIndex)
    {
        vecItems.push_back(pList->Get(nIndex));
    }
    return vecItems;
}

// Works for any model interface that has GetName, and keeps list order because it goes through
// items().
template <typename I>
std::vector<std::string> names(const std::shared_ptr<vexo::model::ant::IEventObjectList<I>>& pList)
{
    std::vector<std::string> vecNames;
    for (const auto& pItem : items(pList))
    {
        vecNames.push_back(pItem->GetName());
    }
    return vecNames;
}

struct tLogLine
{
    tUInt8 nLevel;
    // Owns a copy of the message, so the line can be read after the logging call has returned.
    std::string strMessage;
};

/// Every log entry while it lives.
class cLogCapture
{
public:
    // The current logger is saved before it is replaced, so that the destructor can put it back.
    // The new logger holds a pointer to this object, which therefore has to stay in place while it
    // captures. Nested captures must end in reverse order, or an outer logger is restored too
    // early.
    cLogCapture() : m_oPrevious(vexo_util::log::get_logger())
    {
        vexo_util::log::set_logger(
            [this](const vexo_util::log::tLogEntry& sEntry)
            {
                // An entry without a message is kept as an empty string, so it still counts as a
                // line.
                m_vecLines.push_back(
                    {sEntry.nLogLevel, sEntry.strMessage != nullptr ? sEntry.strMessage : ""});
            });
    }
    ~cLogCapture() { vexo_util::log::set_logger(m_oPrevious); }

    const std::vector<tLogLine>& Lines() const { return m_vecLines; }

private:
    vexo_util::log::logger m_oPrevious;
    std::vector<tLogLine> m_vecLines;
};

/// Class information over texts and dependencies the test keeps alive.
class cTestClassInfo
{
public:
    explicit cTestClassInfo(
        const tChar* strCid, const tChar* strLabel = "Test Label",
        std::vector<vexo::dava::ant::tDependencyDescription> vecDependencies = {})
        : m_vecDependencies(std::move(vecDependencies)),
          m_oInfo(strCid, strLabel, m_vecDependencies.data(), m_vecDependencies.size(), nullptr, 0)
    {
    }

    const vexo::dava::ant::IClassInfo& Info() const { return m_oInfo; }

private:
    // Has to be declared before m_oInfo: members are initialised in this order, and m_oInfo is
    // given the data pointer and size of this vector.
    std::vector<vexo::dava::ant::tDependencyDescription> m_vecDependencies;
    vexo::dava::ant::cClassInfo m_oInfo;
};

/// A property of any type whose name or type can be made to fail.
class cScriptedProperty : public vexo::base::ant::cAnonymousProperty
{
public:
    // The flags affect only the reading of the name or the type. A property made from "broken",
    // "tInt32", "1" and true holds ordinary contents, yet GetName reports an error.
    cScriptedProperty(const tChar* strName, const tChar* strType, const tChar* strText,
                      bool bFailName = false, bool bFailType = false)
        : cAnonymousProperty(vexo_util::cString(strName), vexo_util::cString(strType),
                             vexo_util::cString(strText)),
          m_bFailName(bFailName), m_bFailType(bFailType)
    {
    }

    tResult GetName(vexo::base::ant::IString&& o_strName) const override
    {
        if (m_bFailName)
        {
            // The name fails with a different code than the type, so a test can tell from the
            // converter's result which of the two reads was passed on.
            return tResult(ERR_INVALID_STATE, "name unreadable", __LINE__, __FILE__, "GetName");
        }
        // A named parameter is an lvalue even when declared as an rvalue reference, so it has to
        // be moved again to reach the base method.
        return cAnonymousProperty::GetName(std::move(o_strName));
    }

    tResult GetType(vexo::base::ant::IString&& o_strType) const override
    {
        if (m_bFailType)
        {
            return tResult(ERR_UNEXPECTED, "type unreadable", __LINE__, __FILE__, "GetType");
        }
        return cAnonymousProperty::GetType(std::move(o_strType));
    }

private:
    bool m_bFailName;
    bool m_bFailType;
};

/// A container that hands out its properties in the order given.
class cScriptedProperties : public vexo::base::ant::cPropertiesHelper
{
public:
    explicit cScriptedProperties(
        std::vector<std::shared_ptr<vexo::base::ant::IProperty>> vecProperties)
        : m_vecProperties(std::move(vecProperties))
    {
    }

    // Stops at the first property the target does not accept and returns that error. Properties
    // set before it are not taken back.
    tResult Get(vexo::base::ant::IProperties& o_oTarget) const override
    {
        for (const auto& pProperty : m_vecProperties)
        {
            const tResult oResult = o_oTarget.SetProperty(*pProperty);
            if (oResult.IsFailed())
            {
                return oResult;
            }
        }
        return ERR_NOERROR;
    }
    size_t GetSize() const override { return m_vecProperties.size(); }
    // The contents are fixed by the constructor; writing through the interface is refused.
    tResult SetProperty(const vexo::base::ant::IProperty&) override { return ERR_NOT_IMPL; }

private:
    std::vector<std::shared_ptr<vexo::base::ant::IProperty>> m_vecProperties;
};

/// A service of the system SDK whose configuration the test fills; its
/// property tree can be replaced or refused.
class cTestService : public vexo::system::ant::cVEXOService
{
public:
    cTestService() = default;

    // Gives direct access to the service's own tree. It goes past GetProperties, so it works under
    // m_bRefuse as well and is not counted in m_nReads.
    vexo::base::ant::IProperties& Properties() { return *m_pProperties; }
    using cVEXOService::SetDefaultRunlevel;
    using cVEXOService::SetDescription;
    using cVEXOService::SetHelpLink;

    template <typename T>
    tVoid Register(const tChar* strName, vexo::base::giant::property_variable<T>& oVariable)
    {
        // ASSERT leaves only this function, which is why the return type is tVoid. The calling
        // test continues after a failure.
        ASSERT_EQ(code(RegisterPropertyVariable(strName, oVariable)), 0) << strName;
    }

    // Refusal comes first, then the replacement, then the service's own tree, so m_bRefuse wins
    // when both are set. The override alone would hide the base class's other overloads, hence the
    // using declaration after it.
    tResult
    GetProperties(iobject_ptr<const vexo::base::ant::IProperties>& o_pProperties) const override
    {
        // Counted before any decision, so refused reads are included.
        ++m_nReads;
        if (m_bRefuse)
        {
            return tResult(ERR_ACCESS_DENIED, "no properties now", __LINE__, __FILE__,
                           "GetProperties");
        }
        if (m_pReplacement)
        {
            // m_pReplacement is declared for the mutable interface while the caller receives a
            // const one; the cast states which pointer type Reset is to take.
            o_pProperties.Reset(static_cast<const iobject_ptr<const vexo::base::ant::IProperties>&>(
                m_pReplacement));
            return ERR_NOERROR;
        }
        return cVEXOService::GetProperties(o_pProperties);
    }
    using cVEXOService::GetProperties;

    /// The tree read from now on instead of the own one.
    object_ptr<vexo::base::ant::IProperties> m_pReplacement;
    bool m_bRefuse = false;
    // Mutable because GetProperties is const and still has to count.
    mutable int m_nReads = 0;
};

} // namespace vexo_plugindescription_test

#endif // VEXOPLUGINDESCRIPTION_TEST_CONVERTER_TEST_SUPPORT_H
