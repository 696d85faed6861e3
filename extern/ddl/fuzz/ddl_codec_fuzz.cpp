// Fuzzes the codec as the event buffers and signal providers feed it: a
// struct name (the bytes up to the first line break), DDL text (up to the
// next zero byte) and a sample buffer (the rest). The factory, static and
// full decoders in both representations read every element raw, as a
// variant and as text; on a copy of the buffer the codecs write the
// constants, and every full decoder is transcoded into the other
// representation.
#include <vexo_ddl.h>

#include <vexo_util/std/log.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

using namespace vexo_ddl;

/// Low enough that a layout at the limit is quick and fits the fuzzer's
/// memory limit.
constexpr tSize s_nMaxElements = tSize(1) << 18;
/// The largest buffer made for a transcoded sample.
constexpr tSize s_nMaxTranscodeBytes = tSize(1) << 20;

template <typename DECODER>
void ReadAll(const DECODER& oDecoder)
{
    oDecoder.IsValid();
    const tSize nCount = oDecoder.GetElementCount();
    for (tSize nIndex = 0; nIndex < nCount; ++nIndex)
    {
        tUInt64 aRaw[1] = {};
        oDecoder.GetElementValue(nIndex, aRaw);
        cVariant oValue;
        oDecoder.GetElementValue(nIndex, oValue);
        access_element::get_value_as_string(oDecoder, nIndex);
        oDecoder.GetElementAddress(nIndex);
    }
    if (nCount > 0)
    {
        const tStructElement* pLast = nullptr;
        if (oDecoder.GetElement(nCount - 1, pLast).IsOk())
        {
            access_element::get_value(oDecoder, pLast->strName);
        }
    }
}

void Transcode(const cDecoder& oDecoder, tDataRepresentation eTo)
{
    const tSize nSize = oDecoder.GetBufferSize(eTo);
    if (nSize > s_nMaxTranscodeBytes)
    {
        return;
    }
    std::vector<tUInt8> vecTarget(nSize, 0);
    cCodec oCodec = oDecoder.MakeCodecFor(vecTarget.data(), vecTarget.size(), eTo);
    for (tSize nIndex = 0; nIndex < oDecoder.GetElementCount(); ++nIndex)
    {
        cVariant oValue;
        if (oDecoder.GetElementValue(nIndex, oValue).IsOk())
        {
            oCodec.SetElementValue(nIndex, oValue);
        }
    }
    ReadAll(oCodec);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t szSize)
{
    static const bool s_bQuiet = [] {
        vexo_util::log::set_logger(vexo_util::log::logger());
        return true;
    }();
    (void)s_bQuiet;

    const std::string strInput(reinterpret_cast<const char*>(pData), pData != nullptr ? szSize : 0);
    const size_t nLineEnd = strInput.find('\n');
    const std::string strStruct = strInput.substr(0, nLineEnd);
    const std::string strRest = nLineEnd == std::string::npos ? std::string() : strInput.substr(nLineEnd + 1);
    const size_t nTextEnd = strRest.find('\0');
    const std::string strDdl = strRest.substr(0, nTextEnd);
    const std::vector<tUInt8> vecBuffer =
        nTextEnd == std::string::npos ? std::vector<tUInt8>() : std::vector<tUInt8>(strRest.begin() + nTextEnd + 1, strRest.end());

    const cCodecFactory oFactory(strStruct.c_str(), strDdl.c_str(), s_nMaxElements);
    oFactory.IsValid();
    for (tDataRepresentation eRepresentation : {deserialized, serialized})
    {
        ReadAll(oFactory.MakeStaticDecoderFor(vecBuffer.data(), vecBuffer.size(), eRepresentation));
        const cDecoder oDecoder = oFactory.MakeDecoderFor(vecBuffer.data(), vecBuffer.size(), eRepresentation);
        ReadAll(oDecoder);

        std::vector<tUInt8> vecCopy = vecBuffer;
        oFactory.MakeStaticCodecFor(vecCopy.data(), vecCopy.size(), eRepresentation).SetConstants();
        cCodec oCodec = oFactory.MakeCodecFor(vecCopy.data(), vecCopy.size(), eRepresentation);
        oCodec.SetConstants();
        ReadAll(oCodec);

        Transcode(oDecoder, eRepresentation == deserialized ? serialized : deserialized);
    }
    return 0;
}
