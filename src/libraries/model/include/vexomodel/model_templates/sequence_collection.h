// cSequenceCollection: the collection over a sequence of the XML binding
// runtime (xsd::cxx::tree::sequence<X, false>) inside an owner's element.
// It borrows the sequence, which owns its elements by pointer: appending or
// erasing never moves another element, and Swap moves the two element
// objects themselves, so references and models follow their element.
//
//   auto pCollection = std::make_shared<cSequenceCollection<Include, xsd::cxx::tree::sequence<Include>>>(
//       &oIncludes.include());
//
// Generated with --std c++11 (the sequence detaches into std::unique_ptr).
// Must not be used after the element that holds the sequence is destroyed.
#ifndef VEXOMODEL_MODEL_TEMPLATES_SEQUENCE_COLLECTION_H
#define VEXOMODEL_MODEL_TEMPLATES_SEQUENCE_COLLECTION_H

#include <vexomodel/model_templates/collection_intf.h>

#include <memory>
#include <utility>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename X, typename Sequence>
class cSequenceCollection final : public ICollection<X>
{
public:
    explicit cSequenceCollection(Sequence* pSequence) : m_pSequence(pSequence) {}

    tInt32 Count() override
    {
        return static_cast<tInt32>(m_pSequence->size());
    }

    X& Get(tInt32 nIndex) override
    {
        // at() also refuses a negative index, which wraps to a huge size.
        return m_pSequence->at(static_cast<typename Sequence::size_type>(nIndex));
    }

    tVoid Clear() override
    {
        m_pSequence->clear();
    }

    tVoid Add(const X& oElement) override
    {
        m_pSequence->push_back(oElement);
    }

    tBool Remove(tInt32 nIndex) override
    {
        if (!Valid(nIndex))
        {
            return false;
        }
        m_pSequence->erase(m_pSequence->begin() + nIndex);
        return true;
    }

    tVoid Swap(tInt32 nFirst, tInt32 nSecond) override
    {
        if (nFirst == nSecond || !Valid(nFirst) || !Valid(nSecond))
        {
            return;
        }
        // Copying the contents (assignment) would destroy the nested
        // elements that the two elements' models still point to; the
        // elements are detached and inserted at each other's place instead.
        // The two erasures leave room for the two insertions, so nothing
        // allocates (or throws) once an element is out.
        const tInt32 nLow = nFirst < nSecond ? nFirst : nSecond;
        const tInt32 nHigh = nFirst < nSecond ? nSecond : nFirst;
        std::unique_ptr<X> pHigh;
        std::unique_ptr<X> pLow;
        m_pSequence->detach(m_pSequence->begin() + nHigh, pHigh);
        m_pSequence->detach(m_pSequence->begin() + nLow, pLow);
        m_pSequence->insert(m_pSequence->begin() + nLow, std::move(pHigh));
        m_pSequence->insert(m_pSequence->begin() + nHigh, std::move(pLow));
    }

private:
    tBool Valid(tInt32 nIndex) const
    {
        return nIndex >= 0 && static_cast<typename Sequence::size_type>(nIndex) < m_pSequence->size();
    }

    Sequence* m_pSequence;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_SEQUENCE_COLLECTION_H
