// Fuzzes the dissection of a described input: a struct name (the bytes up
// to the first line break), the "md_definitions" text (up to the next zero
// byte), one byte of switches (bit 0: serialized data, bit 1: struct and
// array substreams) and the sample's bytes (the rest). The handler is built
// for that type with every output substream enabled and the sample is
// dissected; failures are results or thrown results, never a crash or a
// read outside the sample.
#include <vexostockcoreobjects/input_substream_handler.h>

#include <vexomediadescription/media_description_type.h>

#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplewriter_flash.h>

#include <vexo_dava/object_ptr_locked.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_ddl/codec/codec_factory.h>
#include <vexo_util/std/log.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace
{

namespace ant = vexo::streaming::ant;
using vexo::dava::ant::object_ptr;

/// Keeps a layout quick to number and to register.
constexpr tSize s_nMaxElements = 4096;

/// Drops what it is given.
class cDroppingWriter : public vexo::streaming::flash::cSampleWriter
{
public:
    tResult Write(const vexo::dava::ant::iobject_ptr<const ant::ISample>&) override
    {
        return ERR_NOERROR;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t szSize)
{
    static const bool s_bQuiet = []
    {
        vexo_util::log::set_logger(vexo_util::log::logger());
        return true;
    }();
    (void)s_bQuiet;
    if (szSize == 0)
    {
        return 0;
    }

    const char* const pText = reinterpret_cast<const char*>(pData);
    const char* const pEnd = pText + szSize;
    const char* const pBreak = static_cast<const char*>(std::memchr(pText, '\n', szSize));
    const std::string strStruct(pText, pBreak == nullptr ? pEnd : pBreak);
    const char* pDdl = pBreak == nullptr ? pEnd : pBreak + 1;
    const char* pZero =
        static_cast<const char*>(std::memchr(pDdl, '\0', static_cast<size_t>(pEnd - pDdl)));
    if (pZero == nullptr)
    {
        pZero = pEnd;
    }
    const std::string strDdl(pDdl, pZero);
    const char* pRest = pZero == pEnd ? pEnd : pZero + 1;
    const std::uint8_t nSwitches = pRest == pEnd ? 0 : static_cast<std::uint8_t>(*pRest++);

    // Layouts beyond the limit are the codec fuzzer's business.
    if (vexo_ddl::cCodecFactory(strStruct.c_str(), strDdl.c_str(), s_nMaxElements)
            .IsValid()
            .IsFailed())
    {
        return 0;
    }
    object_ptr<ant::IStreamType> pType;
    if (vexo::mediadescription::ant::create_vexo_default_stream_type(
            strStruct.c_str(), strDdl.c_str(), pType,
            (nSwitches & 1) != 0 ? vexo_ddl::serialized : vexo_ddl::deserialized)
            .IsFailed())
    {
        return 0;
    }
    try
    {
        const auto pList = std::make_shared<vexo::filter::hollow::cSubStreamTypes>();
        vexo::stock_core_objects::cInputSubstreamHandler oHandler(
            vexo_util::cString("in."), *pType.Get(), 0, (nSwitches & 2) != 0, pList);
        pList->GetStreamType();
        for (tUInt32 nId = 0; nId < oHandler.GetNextSubStreamIndex(); ++nId)
        {
            oHandler.EnableSubStream(nId);
        }
        // The sample's buffer holds exactly the rest: nothing beyond it is there.
        const object_ptr<ant::cSample> pSample = vexo::dava::ant::make_object_ptr<ant::cSample>();
        {
            vexo::dava::ant::object_ptr_locked<ant::ISampleBuffer> pBuffer;
            const size_t szBytes = static_cast<size_t>(pEnd - pRest);
            if (pSample->WriteLock(pBuffer, szBytes).IsFailed())
            {
                return 0;
            }
            if (szBytes != 0)
            {
                std::memcpy(pBuffer->GetPtr(), pRest, szBytes);
            }
        }
        cDroppingWriter oWriter;
        oHandler.ProcessSample(*pSample, &oWriter);
    }
    catch (const tResult&)
    {
    }
    return 0;
}
