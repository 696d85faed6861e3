// Fuzzes the comparison: the bytes are cut at their first zero byte into two
// DDL texts (without one, the text is compared with itself). The whole
// texts are compared under the flags 0 and 15, and every pair of struct
// names as types and as layouts. Every failure must carry its message;
// nothing may hang, crash or leak.
#include <vexo_ddl.h>

#include <vexo_util/std/log.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace vexo_ddl;

/// At most this many structs of each text take part in the pairs.
constexpr tSize s_nMaxStructs = 4;
/// Layouts of more leaf elements would only exhaust time and memory.
constexpr tUInt64 s_nMaxElements = tUInt64(1) << 16;

void CheckFailure(const tResult& oResult)
{
    if (oResult.IsFailed() && std::string(oResult.GetDescription()).empty())
    {
        std::abort();
    }
}

/// An upper bound of the leaf elements of a struct; structs met again on the
/// way count as too many.
tUInt64 Estimate(const IDDLDataType* poType, std::set<const IDDLDataType*>& setPath)
{
    const cDDLComplex* poStruct = dynamic_cast<const cDDLComplex*>(poType);
    if (poStruct == nullptr)
    {
        return 1;
    }
    if (!setPath.insert(poStruct).second)
    {
        return s_nMaxElements + 1;
    }
    tUInt64 nTotal = 0;
    for (const cDDLElement* poElement : poStruct->GetElements())
    {
        if (poElement == nullptr)
        {
            continue;
        }
        const tUInt64 nCopies = poElement->GetArraysize() == 0 ? 1 : poElement->GetArraysize();
        const tUInt64 nEach = Estimate(poElement->GetTypeObject(), setPath);
        nTotal += nCopies > s_nMaxElements || nEach > s_nMaxElements ? s_nMaxElements + 1 : nCopies * nEach;
        if (nTotal > s_nMaxElements)
        {
            break;
        }
    }
    setPath.erase(poStruct);
    return nTotal;
}

/// One text imported over a default description, as the comparison does.
struct tImported
{
    explicit tImported(const std::string& strText) : pDefaults(cDDLDescription::CreateDefault(4.0, 1, true))
    {
        oResult = oWrapper.Create(strText.c_str(), pDefaults.get());
    }

    std::vector<const cDDLComplex*> Structs() const
    {
        std::vector<const cDDLComplex*> vecFound;
        if (oResult.IsOk() && oWrapper.GetDDL() != nullptr)
        {
            for (const cDDLComplex* poStruct : oWrapper.GetDDL()->GetStructs())
            {
                if (vecFound.size() == s_nMaxStructs)
                {
                    break;
                }
                vecFound.push_back(poStruct);
            }
        }
        return vecFound;
    }

    std::unique_ptr<cDDLDescription> pDefaults;
    cDDLImporterWrapper oWrapper;
    tResult oResult;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static const bool s_bSilenced = (vexo_util::log::set_logger(vexo_util::log::logger()), true);
    (void)s_bSilenced;
    const std::string strBytes(reinterpret_cast<const char*>(pData), pData != nullptr ? nSize : 0);
    const size_t nCut = strBytes.find('\0');
    const std::string strFirst = strBytes.substr(0, nCut);
    const std::string strSecond = nCut == std::string::npos ? strFirst : strBytes.substr(nCut + 1);

    for (const unsigned uiFlags : {0u, 15u})
    {
        CheckFailure(cDDLCompare::IsEqual(cString(strFirst.c_str()), cString(strSecond.c_str()), uiFlags));
    }
    const tImported oFirst(strFirst);
    const tImported oSecond(strSecond);
    for (const cDDLComplex* poOne : oFirst.Structs())
    {
        for (const cDDLComplex* poOther : oSecond.Structs())
        {
            CheckFailure(cDDLCompare::IsEqualType(poOne->GetName(), strFirst.c_str(), poOther->GetName(),
                                                  strSecond.c_str(), 15));
            std::set<const IDDLDataType*> setFirstPath;
            std::set<const IDDLDataType*> setSecondPath;
            if (Estimate(poOne, setFirstPath) <= s_nMaxElements && Estimate(poOther, setSecondPath) <= s_nMaxElements)
            {
                CheckFailure(cDDLCompare::IsBinaryEqual(poOne->GetName(), strFirst.c_str(), poOther->GetName(),
                                                        strSecond.c_str(), nSize % 2 == 0));
            }
        }
    }
    return 0;
}
