// DAT files for the tests of the playback service, written with the DAT
// file layer writer as a recorder writes them (nanosecond times, the sample
// copy serialization), from streaming stream types and samples:
//
//     write_recording(strPath, {{"counts", count_type()}}, {{0, 1000, count_bytes(1)}});
#ifndef VEXODATPLAYBACK_TEST_SUPPORT_DAT_RECORDING_H
#define VEXODATPLAYBACK_TEST_SUPPORT_DAT_RECORDING_H

#include "adapter_test_support.h"

#include <vexoipcsdk/vexo_file_compatibility/factories.h>
#include <vexoipcsdk/vexo_file_compatibility/sample_wrappers.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>

#include <vexo_file/serializers.h>
#include <vexo_file/vexo3/sample_copy_serializer.h>
#include <vexo_file/writer.h>

#include <vexostreaming3/streammetatypeplain.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vexo_dat_playback_test
{

using vexoipcsdk_test::Bytes;

struct tRecordedStream
{
    std::string strName;
    vexo::dava::ant::object_ptr<const vexo::streaming::ant::IStreamType> pType;
};

struct tRecordedSample
{
    /// Index into the streams.
    std::size_t nStream;
    int64_t nTimeNs;
    Bytes oData;
};

/// The type the example counter writes: the plain type of a 32-bit count.
inline vexo::dava::ant::object_ptr<const vexo::streaming::ant::IStreamType> count_type()
{
    return vexo::dava::ant::object_ptr<const vexo::streaming::ant::IStreamType>(
        vexo::dava::ant::make_object_ptr<vexo::streaming::ant::stream_type_plain<uint32_t>>());
}

inline Bytes count_bytes(uint32_t nCount)
{
    Bytes oBytes(sizeof(nCount));
    std::memcpy(oBytes.data(), &nCount, sizeof(nCount));
    return oBytes;
}

/// The file with the streams and the samples in the order given, and a
/// "referencedfiles" extension naming @p vecReferenced when there are any.
inline void write_recording(const std::string& strPath,
                            const std::vector<tRecordedStream>& vecStreams,
                            const std::vector<tRecordedSample>& vecSamples,
                            const std::vector<std::string>& vecReferenced = {})
{
    using namespace vexo::vexo_file_compatibility;
    vexo_file::Writer oWriter(
        strPath, std::chrono::nanoseconds(0),
        get_factories<vexo_file::StreamTypeSerializers, vexo_file::StreamTypeSerializer>(),
        vexo_file::Writer::vexo_4, 0, 0, 0, 2);
    const auto oFactories =
        get_factories<vexo_file::SampleSerializerFactories, vexo_file::SampleSerializerFactory>();
    std::vector<uint64_t> vecIds;
    for (const tRecordedStream& sStream : vecStreams)
    {
        vecIds.push_back(oWriter.createStream(
            sStream.strName, cPropertyStreamTypeWriteWrapper(*sStream.pType),
            oFactories.build(vexo_file::vexo3::SampleCopySerializerNs::class_id)));
    }
    for (const tRecordedSample& sSample : vecSamples)
    {
        const auto pSample =
            vexoipcsdk_test::make_sample({sSample.nTimeNs, 0, 0, sSample.oData, {}});
        oWriter.write(vecIds.at(sSample.nStream), std::chrono::nanoseconds(sSample.nTimeNs),
                      cWriteSampleWrapper(*pSample));
    }
    if (!vecReferenced.empty())
    {
        auto pStream = oWriter.getExtensionStream("referencedfiles", 0, 0, 0);
        for (const std::string& strName : vecReferenced)
        {
            pStream->write(strName.c_str(), strName.size() + 1);
        }
    }
    oWriter.finish();
}

} // namespace vexo_dat_playback_test

#endif // VEXODATPLAYBACK_TEST_SUPPORT_DAT_RECORDING_H
