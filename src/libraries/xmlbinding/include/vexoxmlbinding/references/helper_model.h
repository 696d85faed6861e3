// Small helpers over the element lists of a system file.
//
//   std::string strId = cHelperModel::FindFreeObjectId("Clock", pSystem->GetServices());
#ifndef VEXOXMLBINDING_REFERENCES_HELPER_MODEL_H
#define VEXOXMLBINDING_REFERENCES_HELPER_MODEL_H

#include <vexomodel.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace ant
{

class cHelperModel
{
public:
    /// The first of "base", "base (2)" ... "base (99)" that no element of
    /// @p pList bears as its object identifier; @p strBase when all are taken.
    template <typename T>
    static std::string FindFreeObjectId(const std::string& strBase,
                                        const std::shared_ptr<IEventObjectList<T>>& pList)
    {
        for (int n = 1; n < 100; ++n)
        {
            const std::string strCandidate =
                n == 1 ? strBase : strBase + " (" + std::to_string(n) + ")";
            tBool bTaken = false;
            if (pList)
            {
                pList->ForEach([&](std::shared_ptr<T>& pElement) {
                    if (pElement && pElement->GetObjectid() == strCandidate)
                    {
                        bTaken = true;
                    }
                    return tResult();
                });
            }
            if (!bTaken)
            {
                return strCandidate;
            }
        }
        return strBase;
    }
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_REFERENCES_HELPER_MODEL_H
