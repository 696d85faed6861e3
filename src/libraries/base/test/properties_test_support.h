// Helpers of the property container tests: a container that records what is
// set into it (to see order, types, texts and raw bytes of what another
// container hands out), a property over a value that a test controls, and
// readers of names and sub-properties.
#ifndef VEXOBASE_TEST_PROPERTIES_TEST_SUPPORT_H
#define VEXOBASE_TEST_PROPERTIES_TEST_SUPPORT_H

#include "property_test_support.h"

#include <vexobase/properties_intf.h>
#include <vexobase/property.h>
#include <vexobase/property_types.h>
#include <vexobase/vexo_memory.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace properties_test
{

using namespace property_test;
namespace ant = vexo::base::ant;
using ant::cProperties;
using ant::IProperties;
using ant::IProperty;
using ant::IPropertyObserver;
using ant::property;
using vexo::dava::ant::object_ptr;

typedef property<vexo::base::elasto::tree_node_property_type> tNode;

inline std::string NameOf(const IProperty& oProperty)
{
    std::string strName;
    EXPECT_TRUE(oProperty.GetName(vexo_string<std::string>(&strName)).IsOk());
    return strName;
}

/// What one SetProperty handed to a recording container.
struct tRecord
{
    std::string strName;
    std::string strType;
    std::string strText;
    std::vector<std::uint8_t> oRaw;
    std::size_t nSubProperties;
};

/**
 * Records every SetProperty in call order and can refuse the n-th one. Used
 * as the destination of Get, it shows what a container hands out and in
 * which order.
 */
class cRecordingProperties : public vexo::dava::catwo::object<IProperties>
{
public:
    bool Exists(const tChar*) const override { return false; }
    tResult Get(IProperties&) const override { return ERR_NOT_IMPL; }
    tResult Set(const IProperties&) override { return ERR_NOT_IMPL; }
    size_t GetSize() const override { return m_oRecords.size(); }
    tResult GetProperty(const tChar*, IProperty&) const override { return ERR_NOT_IMPL; }

    tResult SetProperty(const IProperty& oProperty) override
    {
        if (m_oRecords.size() == m_nRefuseAt)
        {
            return tResult(ERR_INVALID_STATE, "refused", __LINE__, __FILE__, "SetProperty");
        }
        object_ptr<const IProperties> pSub;
        oProperty.GetProperties(pSub);
        m_oRecords.push_back({NameOf(oProperty), TypeOf(*oProperty.GetValue()),
                              TextOf(*oProperty.GetValue()), RawOf(*oProperty.GetValue()),
                              pSub ? pSub->GetSize() : 0});
        return ERR_NOERROR;
    }

    tResult SetPropertyByPath(const tChar*, const IProperty&) override { return ERR_NOT_IMPL; }
    tResult RemoveProperty(const tChar*) override { return ERR_NOT_IMPL; }
    tResult RegisterPropertyObserver(const tChar*, IPropertyObserver&) override
    {
        return ERR_NOT_IMPL;
    }
    tResult UnregisterPropertyObserver(IPropertyObserver&) override { return ERR_NOT_IMPL; }

    std::vector<tRecord> m_oRecords;
    std::size_t m_nRefuseAt = std::numeric_limits<std::size_t>::max();
};

/// What @p oProperties hands out, in its order.
inline std::vector<tRecord> Describe(const IProperties& oProperties)
{
    cRecordingProperties oRecorder;
    EXPECT_TRUE(oProperties.Get(oRecorder).IsOk());
    return oRecorder.m_oRecords;
}

inline std::vector<std::string> NamesOf(const IProperties& oProperties)
{
    std::vector<std::string> oNames;
    for (const tRecord& oRecord : Describe(oProperties))
    {
        oNames.push_back(oRecord.strName);
    }
    return oNames;
}

/// The record of the entry @p strName, or an empty record and a failure.
inline tRecord EntryOf(const IProperties& oProperties, const std::string& strName)
{
    for (const tRecord& oRecord : Describe(oProperties))
    {
        if (oRecord.strName == strName)
        {
            return oRecord;
        }
    }
    ADD_FAILURE() << "no entry " << strName;
    return tRecord{};
}

/// The visible sub-property container of the entry @p strName, shared (not
/// a copy); empty when there is no such entry.
inline object_ptr<IProperties> SubOf(IProperties& oProperties, const std::string& strName)
{
    // GetProperty would hand out a copy; registering an observer reaches
    // the stored property itself (and notifies the entry's observers).
    object_ptr<IProperties> pSub;
    struct cGrab : public IPropertyObserver
    {
        virtual ~cGrab() = default;
        void Notify(const IProperty& oProperty) override
        {
            const_cast<IProperty&>(oProperty).GetProperties(*m_pSub);
        }
        object_ptr<IProperties>* m_pSub;
    } oGrab;
    oGrab.m_pSub = &pSub;
    if (oProperties.RegisterPropertyObserver(strName.c_str(), oGrab).IsOk())
    {
        oProperties.UnregisterPropertyObserver(oGrab);
    }
    return pSub;
}

/// The sub-container reached by walking @p oPath down from @p oRoot.
inline object_ptr<IProperties> Walk(IProperties& oRoot, std::initializer_list<const char*> oPath)
{
    object_ptr<IProperties> pCurrent;
    IProperties* pLevel = &oRoot;
    for (const char* strName : oPath)
    {
        pCurrent = SubOf(*pLevel, strName);
        if (!pCurrent)
        {
            return pCurrent;
        }
        pLevel = pCurrent.Get();
    }
    return pCurrent;
}

/// A property whose value is a cSourceValue that the test controls.
class cSourceProperty : public ant::cPropertyBase
{
public:
    cSourceProperty(const std::string& strName, cSourceValue oValue) : m_oValue(std::move(oValue))
    {
        m_strName = strName.c_str();
    }

    const IPropertyValue* GetValue() const override { return &m_oValue; }
    IPropertyValue* GetValue() override { return &m_oValue; }
    tResult SetValue(const IPropertyValue&) override { return ERR_NOT_IMPL; }
    tResult Set(const IProperty&) override { return ERR_NOT_IMPL; }

    cSourceValue m_oValue;
};

} // namespace properties_test

#endif // VEXOBASE_TEST_PROPERTIES_TEST_SUPPORT_H
