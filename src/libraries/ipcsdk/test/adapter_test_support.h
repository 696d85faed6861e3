// Streaming samples and stream types made and read back for the adapter
// tests, the factories with which a file layer reader makes read wrappers,
// and a scratch directory.
#ifndef VEXOIPCSDK_TEST_ADAPTER_TEST_SUPPORT_H
#define VEXOIPCSDK_TEST_ADAPTER_TEST_SUPPORT_H

#include <vexoipcsdk/vexo_file_compatibility/sample_wrappers.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>

#include <vexo_file/item_factories.h>

#include <vexostreaming3/rezurede_streamtype.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/sampleinfo_intf.h>

#include <vexobase/hashedvaluemap.h>
#include <vexobase/properties_helper.h>
#include <vexobase/property.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vexoipcsdk_test
{

using Bytes = std::vector<uint8_t>;
namespace dava = vexo::dava;
namespace streaming = vexo::streaming;
namespace base = vexo::base;

/// A value of a sample information: key, hash value type and its bytes.
struct tInfoValue
{
    uint32_t nKey;
    base::ant::IHashValueMapValue::tType eType;
    Bytes oBytes;

    // The type counts as well as the bytes: equal bytes stored under another type make a different
    // value.
    bool operator==(const tInfoValue& o) const
    {
        return nKey == o.nKey && eType == o.eType && oBytes == o.oBytes;
    }
};

/// Takes a value's bytes.
class cBytesValue : public base::ant::IHashValueMapValue
{
public:
    // Makes the empty target that sample_info hands to GetValue, with the type HVT_Invalid until
    // Set is called.
    cBytesValue() = default;
    cBytesValue(tType eType, Bytes oBytes) : m_eType(eType), m_oBytes(std::move(oBytes)) {}

    // Bytes come in through the constructor or Set, so this way of filling the value is refused.
    tResult FromRaw(const base::ant::IRawMemory&) override { return ERR_NOT_SUPPORTED; }
    tResult ToRaw(base::ant::IRawMemory&& oRaw) const override
    {
        return oRaw.Set(m_oBytes.data(), m_oBytes.size());
    }
    tType GetType() const override { return m_eType; }
    // Copies type and bytes from a value of any class. It lets the other value write its raw form
    // into a sink that stands on m_oBytes, so the concrete class need not be known.
    tResult Set(const IHashValueMapValue& oValue) override
    {
        m_eType = oValue.GetType();
        // A raw memory that owns nothing: it refers to the vector given to it, and what is set on
        // it lands there directly.
        struct cSink final : base::ant::IRawMemory
        {
            Bytes& oTarget;
            explicit cSink(Bytes& o) : oTarget(o) {}
            tResult Set(const tVoid* p, tSize n) override
            {
                const auto* pBytes = static_cast<const uint8_t*>(p);
                // Assigning replaces earlier content, so a value that is set twice keeps no bytes
                // of the first one.
                oTarget.assign(pBytes, pBytes + n);
                return ERR_NOERROR;
            }
            tSize GetSize() const override { return oTarget.size(); }
            const tVoid* Get() const override { return oTarget.data(); }
        };
        // The temporary sink lives until ToRaw has returned, and by then the bytes are already in
        // m_oBytes.
        return oValue.ToRaw(cSink(m_oBytes));
    }

    const Bytes& GetBytes() const { return m_oBytes; }

private:
    tType m_eType = HVT_Invalid;
    Bytes m_oBytes;
};

// A sample as plain data. It is the input of fill_sample and the result of sample_content, so a
// test can describe a sample, send it through the adapters and compare field by field.
struct tSampleContent
{
    int64_t nTimeNs = 0;
    uint32_t nFlags = 0;
    uint32_t nSubStreamId = 0;
    Bytes oData;
    std::vector<tInfoValue> vecInfo;
};

/// @p pSample, new, filled with @p sContent.
inline dava::ant::object_ptr<streaming::ant::ISample>
fill_sample(dava::ant::object_ptr<streaming::ant::ISample> pSample, const tSampleContent& sContent)
{
    streaming::giant::set_sample_time(*pSample, base::flash::tNanoSeconds(sContent.nTimeNs));
    pSample->SetFlags(sContent.nFlags);
    streaming::hollow::set_sample_substream_id(*pSample, sContent.nSubStreamId);
    {
        // The block ends the write lock before the information is written and the sample is
        // returned; sample_bytes later needs a lock of its own on the same buffer.
        dava::ant::object_ptr_locked<streaming::ant::ISampleBuffer> pBuffer;
        if (pSample->WriteLock(pBuffer, sContent.oData.size()).IsFailed())
        {
            throw std::runtime_error("no buffer");
        }
        // The data pointer of an empty vector may be null, and memcpy must not be given a null
        // pointer even for zero bytes.
        if (!sContent.oData.empty())
        {
            std::memcpy(pBuffer->GetPtr(), sContent.oData.data(), sContent.oData.size());
        }
    }
    // Without values the sample's information is not asked for at all.
    if (!sContent.vecInfo.empty())
    {
        dava::ant::object_ptr<streaming::ant::ISampleInfo> pInfo;
        pSample->GetSampleInfo(pInfo);
        for (const tInfoValue& sValue : sContent.vecInfo)
        {
            // The wrapper hands over type and bytes exactly as listed, so a test can store a value
            // of any type without converting it.
            pInfo->SetValue(sValue.nKey, cBytesValue(sValue.eType, sValue.oBytes));
        }
    }
    return pSample;
}

inline dava::ant::object_ptr<streaming::ant::ISample> make_sample(const tSampleContent& sContent)
{
    dava::ant::object_ptr<streaming::ant::ISample> pSample;
    // An empty pointer counts as a failure too, because fill_sample dereferences the sample at
    // once.
    if (streaming::ant::alloc_sample(pSample).IsFailed() || !pSample)
    {
        throw std::runtime_error("no sample");
    }
    return fill_sample(pSample, sContent);
}

inline Bytes sample_bytes(const streaming::ant::ISample& oSample)
{
    // The shared lock is held until the function returns, so the bytes are copied while the buffer
    // is still locked.
    dava::ant::object_ptr_shared_locked<const streaming::ant::ISampleBuffer> pBuffer;
    if (oSample.Lock(pBuffer).IsFailed() || !pBuffer)
    {
        throw std::runtime_error("sample cannot be read");
    }
    const auto* pData = static_cast<const uint8_t*>(pBuffer->GetPtr());
    return Bytes(pData, pData + pBuffer->GetSize());
}

/// The values of the sample's information for the given keys (absent ones
/// are left out); empty without information.
inline std::vector<tInfoValue> sample_info(const streaming::ant::ISample& oSample,
                                           const std::vector<uint32_t>& vecKeys)
{
    std::vector<tInfoValue> vecValues;
    dava::ant::object_ptr<const streaming::ant::ISampleInfo> pInfo;
    if (oSample.GetSampleInfo(pInfo).IsFailed() || !pInfo)
    {
        return vecValues;
    }
    // The result follows the order of vecKeys, not that of the container. For a comparison with
    // tSampleContent::vecInfo the keys must be listed in the same order as the values there; a key
    // given twice yields its value twice.
    for (uint32_t nKey : vecKeys)
    {
        cBytesValue oValue;
        if (pInfo->GetValue(nKey, oValue).IsOk())
        {
            vecValues.push_back({nKey, oValue.GetType(), oValue.GetBytes()});
        }
    }
    return vecValues;
}

// Reads back what fill_sample writes. Information is looked up only for vecKeys, so a value stored
// under another key does not show in the result, and a sample whose buffer cannot be locked
// throws.
inline tSampleContent sample_content(const streaming::ant::ISample& oSample,
                                     const std::vector<uint32_t>& vecKeys)
{
    tSampleContent sContent;
    sContent.nTimeNs = streaming::giant::get_sample_time(oSample).nCount;
    sContent.nFlags = oSample.GetFlags();
    sContent.nSubStreamId = streaming::hollow::get_sample_substream_id(oSample);
    sContent.oData = sample_bytes(oSample);
    sContent.vecInfo = sample_info(oSample, vecKeys);
    return sContent;
}

/// A property of a streaming stream type: path (parts joined by "/"),
/// type name and value text, as the configuration holds them.
struct tProperty
{
    std::string strPath;
    std::string strType;
    std::string strValue;

    // Orders by path alone, so that sorted lists can be compared whatever order the container
    // visits in. Two properties with the same path are equivalent for sorting even when operator==
    // tells them apart.
    bool operator<(const tProperty& o) const { return strPath < o.strPath; }
    bool operator==(const tProperty& o) const
    {
        return strPath == o.strPath && strType == o.strType && strValue == o.strValue;
    }
};

/// Every property of the container and its sub-properties, depth first.
inline void collect_properties(const base::ant::IProperties& oProperties,
                               const std::string& strPrefix, std::vector<tProperty>& vecOut)
{
    // The container calls SetProperty for the properties it visits, and each call may start a
    // nested collection for the sub-properties, appending to the same vector.
    struct cCollector final : base::ant::cPropertiesHelper
    {
        // Both members are references to the arguments of collect_properties. In a nested call the
        // prefix is a temporary of the calling expression, which lives until that call returns, so
        // the collector must not be kept longer.
        const std::string& strPrefix;
        std::vector<tProperty>& vecOut;
        cCollector(const std::string& p, std::vector<tProperty>& v) : strPrefix(p), vecOut(v) {}
        tResult SetProperty(const base::ant::IProperty& oProperty) override
        {
            std::string strName, strType, strValue;
            oProperty.GetName(base::ant::vexo_string<std::string>(&strName));
            oProperty.GetValue()->GetType(base::ant::vexo_string<std::string>(&strType));
            oProperty.GetValue()->ToString(base::ant::vexo_string<std::string>(&strValue));
            // The property is added before its sub-properties are visited, so a parent stands
            // ahead of its children in the list.
            vecOut.push_back({strPrefix + strName, strType, strValue});
            dava::ant::object_ptr<const base::ant::IProperties> pSub;
            if (oProperty.GetProperties(pSub).IsOk() && pSub)
            {
                // The slash goes into the prefix, not the name. With an empty prefix, a property
                // "a" is stored as "a" and its child "b", visited with the prefix "a/", as "a/b".
                collect_properties(*pSub, strPrefix + strName + "/", vecOut);
            }
            return ERR_NOERROR;
        }
    } oCollector(strPrefix, vecOut);
    oProperties.Get(oCollector);
}

// A stream type whose configuration cannot be fetched gives an empty list, just as one without
// properties does. The order is that of the visit; sort before comparing if it must not matter.
inline std::vector<tProperty> stream_type_properties(const streaming::ant::IStreamType& oType)
{
    std::vector<tProperty> vecOut;
    dava::ant::object_ptr<const base::ant::IProperties> pConfig;
    if (oType.GetConfig(pConfig).IsOk() && pConfig)
    {
        collect_properties(*pConfig, "", vecOut);
    }
    return vecOut;
}

inline std::string meta_type_name(const streaming::ant::IStreamType& oType)
{
    std::string strName;
    oType.GetMetaTypeName(base::ant::vexo_string<std::string>(&strName));
    return strName;
}

/// The text of what @p fnCall throws; "no failure" when it returns.
inline std::string failure_of(const std::function<void()>& fnCall)
{
    try
    {
        // Only exceptions derived from std::exception become text. Anything else passes through to
        // the test.
        fnCall();
    }
    catch (const std::exception& oError)
    {
        return oError.what();
    }
    return "no failure";
}

/// Makes read wrappers for a file layer reader.
class cReadSampleFactory : public vexo_file::SampleFactory
{
public:
    // Every call makes a new wrapper, so two samples that are read do not share one.
    std::shared_ptr<vexo_file::Sample> build() const override
    {
        return std::make_shared<vexo::vexo_file_compatibility::cReadSampleWrapper>();
    }
};

// The counterpart for stream types; its wrappers keep what is read as properties.
class cReadStreamTypeFactory : public vexo_file::StreamTypeFactory
{
public:
    std::shared_ptr<vexo_file::StreamType> build() const override
    {
        return std::make_shared<vexo::vexo_file_compatibility::cPropertyStreamTypeReadWrapper>();
    }
};

/// A fresh directory below the system's temporary directory, removed with
/// everything in it.
class cScratchDir
{
public:
    cScratchDir()
    {
        // mkdtemp replaces the six X in place, so the pattern has to be a writable string of its
        // own and not a literal.
        std::string strPattern =
            (std::filesystem::temp_directory_path() / "vexoipcsdk_XXXXXX").string();
        if (::mkdtemp(&strPattern[0]) == nullptr)
        {
            throw std::runtime_error("mkdtemp failed");
        }
        // Stored only after the directory exists. If the constructor throws, the destructor does
        // not run and nothing is removed.
        m_strPath = strPattern;
    }
    ~cScratchDir()
    {
        std::error_code oError;
        // The overload with an error code does not throw for a file system error. An exception
        // leaving a destructor would end the test program, so a directory that cannot be removed
        // is left behind silently.
        std::filesystem::remove_all(m_strPath, oError);
    }
    // With a copy, two objects would name the same directory and the first one destroyed would
    // remove it under the other.
    cScratchDir(const cScratchDir&) = delete;
    cScratchDir& operator=(const cScratchDir&) = delete;

    // Only joins the path; no file or directory is created.
    std::string operator/(const std::string& strName) const { return m_strPath + "/" + strName; }

private:
    std::string m_strPath;
};

} // namespace vexoipcsdk_test

#endif // VEXOIPCSDK_TEST_ADAPTER_TEST_SUPPORT_H
