#include <vexo_util/core/guid.h>

#include <ossp/uuid++.hh>

#include <cstdlib>
#include <memory>
#include <mutex>

namespace vexo_util
{
namespace
{

// The one generator of the process, made on first use. The wrapper keeps
// state between calls, so every use goes through the lock.
struct tGenerator
{
    std::mutex oLock;
    std::unique_ptr<uuid> pUuid;
};

tGenerator& GetGenerator()
{
    static tGenerator s_oGenerator;
    return s_oGenerator;
}

} // namespace

tResult cGUID::GenerateGUID(cString& o_strGUID)
{
    o_strGUID.Clear();
    {
        tGenerator& oGenerator = GetGenerator();
        std::lock_guard<std::mutex> oGuard(oGenerator.oLock);
        try
        {
            if (!oGenerator.pUuid)
            {
                oGenerator.pUuid.reset(new uuid());
            }
            oGenerator.pUuid->make(UUID_MAKE_V4);
            tChar* strExported = oGenerator.pUuid->string();
            if (strExported != nullptr)
            {
                o_strGUID = strExported;
                std::free(strExported);
            }
        }
        catch (...)
        {
            o_strGUID.Clear();
        }
    }
    if (o_strGUID.IsEmpty())
    {
        return ERR_POINTER;
    }
    o_strGUID.ToUpper();
    return ERR_NOERROR;
}

} // namespace vexo_util
