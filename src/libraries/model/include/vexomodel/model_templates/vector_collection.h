// cVectorCollection: the collection over a vector of shared records in
// memory (the issues of a validation protocol), the in-memory counterpart of
// cSequenceCollection. It borrows the vector, which its owner keeps. Every
// record is a heap object of its own, so appending, erasing or exchanging
// entries never moves a record, and a record that someone else shares lives
// on after its entry is erased.
//
//   auto pCollection = std::make_shared<cVectorCollection<ValidationElement>>(&oProtocol.getValidationElements());
#ifndef VEXOMODEL_MODEL_TEMPLATES_VECTOR_COLLECTION_H
#define VEXOMODEL_MODEL_TEMPLATES_VECTOR_COLLECTION_H

#include <vexomodel/model_templates/collection_intf.h>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename X>
class cVectorCollection final : public ICollection<X>
{
public:
    explicit cVectorCollection(std::vector<std::shared_ptr<X>>* pVector) : m_pVector(pVector) {}

    tInt32 Count() override
    {
        return static_cast<tInt32>(m_pVector->size());
    }

    X& Get(tInt32 nIndex) override
    {
        if (!Valid(nIndex) || !(*m_pVector)[static_cast<std::size_t>(nIndex)])
        {
            throw std::out_of_range("no record at this index");
        }
        return *(*m_pVector)[static_cast<std::size_t>(nIndex)];
    }

    tVoid Clear() override
    {
        m_pVector->clear();
    }

    tVoid Add(const X& oRecord) override
    {
        m_pVector->push_back(std::make_shared<X>(oRecord));
    }

    tBool Remove(tInt32 nIndex) override
    {
        if (!Valid(nIndex))
        {
            return false;
        }
        m_pVector->erase(m_pVector->begin() + nIndex);
        return true;
    }

    /// Exchanges the two entries, so the records change places with them.
    tVoid Swap(tInt32 nFirst, tInt32 nSecond) override
    {
        if (Valid(nFirst) && Valid(nSecond))
        {
            std::swap((*m_pVector)[static_cast<std::size_t>(nFirst)], (*m_pVector)[static_cast<std::size_t>(nSecond)]);
        }
    }

private:
    tBool Valid(tInt32 nIndex) const
    {
        return nIndex >= 0 && static_cast<std::size_t>(nIndex) < m_pVector->size();
    }

    std::vector<std::shared_ptr<X>>* m_pVector;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_VECTOR_COLLECTION_H
