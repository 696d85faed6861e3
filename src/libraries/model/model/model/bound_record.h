// The record an in-memory element model is a view onto: bound from outside
// (not owned) or made by the model itself (owned). Reads of an unbound view
// give the field's default value; writes to it change nothing.
#ifndef VEXOMODEL_MODEL_MODEL_BOUND_RECORD_H
#define VEXOMODEL_MODEL_MODEL_BOUND_RECORD_H

#include <vexo_util/core/types.h>

#include <memory>

namespace vexo
{
namespace model
{
namespace detail
{

template <typename TRecord>
class cBoundRecord
{
public:
    explicit cBoundRecord(TRecord* pRecord) : m_pRecord(pRecord) {}

    /// A new default record that the view owns.
    cBoundRecord() : m_pOwned(std::make_shared<TRecord>()), m_pRecord(m_pOwned.get()) {}

    TRecord* Get() const
    {
        return m_pRecord;
    }

    /// Views @p pRecord from now on; an owned record stays owned.
    tVoid Bind(TRecord* pRecord)
    {
        m_pRecord = pRecord;
    }

    template <typename TValue>
    TValue Read(TValue (TRecord::*fnGetter)() const) const
    {
        return m_pRecord != nullptr ? (m_pRecord->*fnGetter)() : TValue();
    }

    /// False when unbound.
    template <typename TArgument, typename TValue>
    tBool Write(tVoid (TRecord::*fnSetter)(TArgument), const TValue& oValue)
    {
        if (m_pRecord == nullptr)
        {
            return false;
        }
        (m_pRecord->*fnSetter)(oValue);
        return true;
    }

private:
    std::shared_ptr<TRecord> m_pOwned;
    TRecord* m_pRecord;
};

} // namespace detail
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_MODEL_BOUND_RECORD_H
