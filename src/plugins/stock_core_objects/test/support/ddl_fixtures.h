// DDL texts, described stream types and samples of given bytes for the
// tests of the substream dissector. Every element is packed (alignment 1),
// so a struct's deserialized bytes are its elements' bytes in order.
//
//     const std::string strDdl = ddl(strukt("tPos", element("x", "tInt16", 0) +
//                                                  element("y", "tInt16", 2)));
//     tType pType = described_type("tPos", strDdl);
#ifndef STOCK_CORE_OBJECTS_TEST_SUPPORT_DDL_FIXTURES_H
#define STOCK_CORE_OBJECTS_TEST_SUPPORT_DDL_FIXTURES_H

#include "support/result_code.h"

#include <vexomediadescription/media_description_type.h>

#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplewriter_flash.h>
#include <vexostreaming3/streammetatypesubstreams.h>
#include <vexostreaming3/streamtype.h>

#include <vexo_dava/object_ptr_locked.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace stock_ddl_test
{

namespace ant = vexo::streaming::ant;
template <typename T>
using object_ptr = vexo::dava::ant::object_ptr<T>;
typedef object_ptr<const ant::IStreamType> tType;
typedef object_ptr<const ant::ISample> tSample;
typedef std::vector<std::uint8_t> tBytes;
typedef std::vector<std::pair<std::string, tUInt32>> tEntries;

inline std::string element(const char* strName, const char* strType, unsigned nBytePos,
                           unsigned nArraySize = 1)
{
    return std::string("<element name=\"") + strName + "\" type=\"" + strType + "\" arraysize=\"" +
           std::to_string(nArraySize) + "\"><deserialized alignment=\"1\"/><serialized bytepos=\"" +
           std::to_string(nBytePos) + "\" byteorder=\"LE\"/></element>";
}

inline std::string strukt(const char* strName, const std::string& strElements)
{
    return std::string("<struct name=\"") + strName + "\" alignment=\"1\" version=\"1\">" +
           strElements + "</struct>";
}

/// @p strDataTypes: datatype elements of their own.
inline std::string ddl(const std::string& strStructs, const std::string& strDataTypes = "")
{
    return "<vexo:ddl>" +
           (strDataTypes.empty() ? std::string() : "<datatypes>" + strDataTypes + "</datatypes>") +
           "<structs>" + strStructs + "</structs></vexo:ddl>";
}

/// a tUInt8, b tFloat64, c 3 x tInt16: 15 bytes.
inline std::string flat_ddl()
{
    return ddl(strukt("tFlat", element("a", "tUInt8", 0) + element("b", "tFloat64", 1) +
                                   element("c", "tInt16", 9, 3)));
}

/// s (x, y tUInt16) then z tUInt8: 5 bytes.
inline std::string nested_ddl()
{
    return ddl(strukt("tInner", element("x", "tUInt16", 0) + element("y", "tUInt16", 2)) +
               strukt("tNested", element("s", "tInner", 0) + element("z", "tUInt8", 4)));
}

/// t: 2 x tEntry (v tUInt8): 2 bytes.
inline std::string struct_array_ddl()
{
    return ddl(strukt("tEntry", element("v", "tUInt8", 0)) +
               strukt("tStructs", element("t", "tEntry", 0, 2)));
}

/// A "vexo/default" type with that description.
inline tType described_type(const char* strStruct, const std::string& strDdl,
                            bool bSerialized = false)
{
    object_ptr<ant::IStreamType> pType;
    EXPECT_EQ(
        vexo_streaming_test::code(vexo::mediadescription::ant::create_vexo_default_stream_type(
            strStruct, strDdl.c_str(), pType,
            bSerialized ? vexo_ddl::serialized : vexo_ddl::deserialized)),
        0);
    return tType(pType);
}

inline tSample sample_of(const tBytes& vecBytes, tTimeStamp tmTime = 0, tUInt32 nSubStreamId = 0)
{
    const object_ptr<ant::cSample> pSample = vexo::dava::ant::make_object_ptr<ant::cSample>();
    pSample->SetTime(tmTime);
    pSample->SetSubStreamId(nSubStreamId);
    vexo::dava::ant::object_ptr_locked<ant::ISampleBuffer> pBuffer;
    EXPECT_EQ(vexo_streaming_test::code(pSample->WriteLock(pBuffer, vecBytes.size())), 0);
    if (!vecBytes.empty())
    {
        std::memcpy(pBuffer->GetPtr(), vecBytes.data(), vecBytes.size());
    }
    return tSample(pSample);
}

inline tBytes bytes_of(const ant::ISample& oSample)
{
    vexo::dava::ant::object_ptr_shared_locked<const ant::ISampleBuffer> pBuffer;
    EXPECT_EQ(vexo_streaming_test::code(oSample.Lock(pBuffer)), 0);
    const auto* pData = static_cast<const std::uint8_t*>(pBuffer->GetPtr());
    return tBytes(pData, pData + pBuffer->GetSize());
}

template <typename T>
T value_of(const ant::ISample& oSample)
{
    const tBytes vecBytes = bytes_of(oSample);
    T oValue{};
    EXPECT_EQ(vecBytes.size(), sizeof(T));
    std::memcpy(&oValue, vecBytes.data(), std::min(sizeof(T), vecBytes.size()));
    return oValue;
}

/// The little-endian bytes of @p oValue.
template <typename T>
tBytes le(T oValue)
{
    tBytes vecBytes(sizeof(T));
    std::memcpy(vecBytes.data(), &oValue, sizeof(T));
    return vecBytes;
}

inline tBytes operator+(tBytes vecLeft, const tBytes& vecRight)
{
    vecLeft.insert(vecLeft.end(), vecRight.begin(), vecRight.end());
    return vecLeft;
}

/// A writer that keeps what it is given.
class cKeepingWriter : public vexo::streaming::flash::cSampleWriter
{
public:
    tResult Write(const vexo::dava::ant::iobject_ptr<const ant::ISample>& pSample) override
    {
        vecSamples.push_back(tSample(pSample));
        return ERR_NOERROR;
    }
    std::vector<tSample> vecSamples;
};

/// The (name, id) entries of a substreams type in its order.
inline tEntries substreams_of(const ant::IStreamType& oType)
{
    tEntries vecEntries;
    vexo::streaming::hollow::stream_meta_type_substreams::ListSubStreams(
        oType, [&](const char* strName, uint32_t nId) { vecEntries.emplace_back(strName, nId); });
    return vecEntries;
}

inline std::string text_property(const ant::IStreamType& oType, const char* strName)
{
    return ant::get_property<vexo_util::cString>(oType, strName, vexo_util::cString("<none>"))
        .GetPtr();
}

} // namespace stock_ddl_test

#endif // STOCK_CORE_OBJECTS_TEST_SUPPORT_DDL_FIXTURES_H
