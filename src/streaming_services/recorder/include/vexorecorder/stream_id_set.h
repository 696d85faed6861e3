// A set of stream identifiers that a recording mode changes with every
// queue item: the recorder numbers its streams from 1, so the low
// identifiers are flags in a table that grows to the highest one seen and
// an insert or erase allocates nothing; others go into an ordered set.
//
//     cStreamIdSet oSet;
//     oSet.Insert(3);
//     tBool bWas = oSet.Erase(3);   // true
#ifndef VEXORECORDER_STREAM_ID_SET_H
#define VEXORECORDER_STREAM_ID_SET_H

#include <vexo_util/core/types.h>

#include <set>
#include <vector>

namespace vexo
{
namespace recorder
{

class cStreamIdSet
{
public:
    tVoid Insert(tUInt32 nId)
    {
        if (nId < s_nTableIds)
        {
            if (nId >= m_vecTable.size())
            {
                m_vecTable.resize(nId + 1, 0);
            }
            m_vecTable[nId] = 1;
            return;
        }
        m_setOthers.insert(nId);
    }

    /// Whether @p nId was in the set.
    tBool Erase(tUInt32 nId)
    {
        if (nId < s_nTableIds)
        {
            if (nId >= m_vecTable.size() || m_vecTable[nId] == 0)
            {
                return false;
            }
            m_vecTable[nId] = 0;
            return true;
        }
        return m_setOthers.erase(nId) != 0;
    }

    tVoid Clear()
    {
        m_vecTable.clear();
        m_setOthers.clear();
    }

private:
    /// Identifiers below this are flags in the table.
    static constexpr tUInt32 s_nTableIds = 4096;
    std::vector<tUInt8> m_vecTable;
    std::set<tUInt32> m_setOthers;
};

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_STREAM_ID_SET_H
