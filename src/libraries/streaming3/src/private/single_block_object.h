// An object and its reference counter in one heap block, for the plain
// objects this library makes most often (samples, default buffers): one
// allocation where make_object_ptr makes two. Room for trailing bytes may
// follow the object in the same block. A block released on another thread
// than the one that made it is freed later by a maker (handed_back_blocks.h).
//
//     object_ptr<cThing> pThing = single_block_object<cThing>::Make(oArg);
//
// ALIGN, a power of two, aligns the block (and so the counter at its start).
//
// The counter behaves as the component model's own: the object ends at the
// last strong reference, the block is freed at the last weak one. It ends the
// object with its destructor, which is what Destroy of the plain classes made
// here does; classes that replace Destroy are not made this way.
#ifndef VEXOSTREAMING3_SINGLE_BLOCK_OBJECT_H
#define VEXOSTREAMING3_SINGLE_BLOCK_OBJECT_H

#include "handed_back_blocks.h"

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <cstddef>
#include <new>
#include <utility>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

template <typename T, std::size_t ALIGN = alignof(std::max_align_t)>
class single_block_object final : public dava::ant::detail::object_counts
{
public:
    static_assert(alignof(T) <= alignof(std::max_align_t), "the block is aligned for any plain object");

    /**
     * A new T made from @p oArgs in its first pointer; empty when there is
     * no memory. An exception of T's constructor frees the block and passes.
     */
    template <typename... ARGS>
    static dava::ant::object_ptr<T> Make(ARGS&&... oArgs)
    {
        return Create(0, [&](void* pPlace, void*) { return new (pPlace) T(std::forward<ARGS>(oArgs)...); });
    }

    /**
     * The same with @p nTrailing bytes behind the object in the block: T is
     * made by @p fnConstruct(place of the object, address of those bytes),
     * which returns the new object. Called where T's constructor is at hand.
     */
    template <typename CONSTRUCT>
    static dava::ant::object_ptr<T> MakeWith(std::size_t nTrailing, CONSTRUCT&& fnConstruct)
    {
        return Create(nTrailing, std::forward<CONSTRUCT>(fnConstruct));
    }

    /// The counter of the block whose object MakeWith makes at @p pPlace,
    /// for the construction to hand on (it has no reference yet).
    static dava::ant::detail::iobject_ptr_ref<unsigned long>& CounterAt(void* pPlace)
    {
        return *reinterpret_cast<single_block_object*>(static_cast<unsigned char*>(pPlace) - ObjectOffset());
    }

    /// Whether the object, made here, has other strong references than the
    /// caller's one; only a snapshot.
    static tBool IsShared(const T& oObject)
    {
        const unsigned char* pRaw = reinterpret_cast<const unsigned char*>(&oObject) - ObjectOffset();
        return reinterpret_cast<const single_block_object*>(pRaw)->UseCount() != 1;
    }

    single_block_object(const single_block_object&) = delete;
    single_block_object& operator=(const single_block_object&) = delete;

private:
    single_block_object() = default;
    ~single_block_object() = default;

    tVoid DestroyObject() override { Object()->~T(); }

    tVoid ReleaseCounter() override
    {
        this->~single_block_object();
        release_handed_back_block(static_cast<void*>(this));
    }

    template <typename CONSTRUCT>
    static dava::ant::object_ptr<T> Create(std::size_t nTrailing, CONSTRUCT&& fnConstruct)
    {
        if (nTrailing > static_cast<std::size_t>(-1) - TrailingOffset())
        {
            return dava::ant::object_ptr<T>();
        }
        void* pMemory = allocate_handed_back_block(TrailingOffset() + nTrailing, ALIGN);
        if (pMemory == nullptr)
        {
            return dava::ant::object_ptr<T>();
        }
        single_block_object* pBlock = new (pMemory) single_block_object();
        unsigned char* pRaw = static_cast<unsigned char*>(pMemory);
        T* pObject = nullptr;
        try
        {
            pObject = fnConstruct(pRaw + ObjectOffset(), pRaw + TrailingOffset());
        }
        catch (...)
        {
            pBlock->~single_block_object();
            release_handed_back_block(pMemory);
            throw;
        }
        // The first pointer takes the first use reference.
        return dava::ant::object_ptr<T>(cFirstReference(*pBlock), pObject);
    }

    // The block: this counter, the object, the trailing bytes.
    static constexpr std::size_t ObjectOffset()
    {
        return (sizeof(single_block_object) + alignof(T) - 1) & ~(alignof(T) - 1);
    }

    static constexpr std::size_t TrailingOffset()
    {
        return (ObjectOffset() + sizeof(T) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    }

    T* Object() { return reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(this) + ObjectOffset()); }

    /// Hands the block's counter to the first object pointer.
    class cFirstReference final : public dava::ant::iobject_ptr<const dava::ant::IObject>
    {
    public:
        explicit cFirstReference(single_block_object& oBlock) : m_oBlock(oBlock) {}
        const dava::ant::IObject* Get() const override { return nullptr; }
        tResult Reset(const dava::ant::iobject_ptr<const dava::ant::IObject>&) override { return ERR_NOT_IMPL; }
        const dava::ant::IObject* operator->() const override { return nullptr; }
        dava::ant::detail::iobject_ptr_ref<unsigned long>* GetObjPtrRef() const override { return &m_oBlock; }

    private:
        single_block_object& m_oBlock;
    };
};

} // namespace private_implementations
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SINGLE_BLOCK_OBJECT_H
