// StackPtr: the layout of its storage, construction and destruction of T in
// place, and the alignment of types holding pointers and strings.
#include <ku_util/memory/stack_ptr.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{

using ku_util::memory::StackPtr;

// Counts the Counted objects alive. A plain int is enough, since these tests start no threads.
int g_live = 0;

// Both constructors count up, so a copy made by a holder is seen as well. The string makes a
// bitwise copy or a missed destructor matter, and the pointer adds its own alignment need.
struct Counted
{
    Counted() : text("default") { ++g_live; }
    Counted(const Counted& other) : text(other.text) { ++g_live; }
    ~Counted() { --g_live; }
    std::string text;
    void* pointer = nullptr;
};

using Holder = StackPtr<Counted, 48, 4>;

TEST(StackPtr, StorageIsStackSizePlusFourAlignedForItsType)
{
    // The value takes the first 48 bytes, the flag sits at byte 48, and the 4 extra bytes bring
    // the storage to 52.
    static_assert(Holder::StorageSize == 52, "StackSize + 4");
    static_assert(Holder::FirstFlagPosition == 48, "flag after the value");
    static_assert(ku_util::memory::StackPtrIntrospection<48>::OverheadSize == 4, "overhead");
    static_assert(alignof(Holder) >= alignof(std::string), "strings are never misplaced");
    static_assert(alignof(Holder) >= alignof(void*), "pointers are never misplaced");

    // Two holders side by side in a packed-looking struct still align.
    struct Pair
    {
        // A single char in front of a holder would leave it misaligned if the holder did not ask
        // for its alignment, so the compiler has to insert padding.
        char c;
        Holder first;
        char d;
        Holder second;
    };
    Pair pair;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(&*pair.first) % alignof(Counted), 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(&*pair.second) % alignof(Counted), 0u);
    EXPECT_EQ(pair.second->text, "default");
}

TEST(StackPtr, BuildsResetsAndDestroysInPlace)
{
    g_live = 0;
    {
        Holder holder;
        EXPECT_EQ(g_live, 1);
        // Reads the flag out of the raw bytes of the holder, which unsigned char may do for any
        // object.
        EXPECT_EQ(reinterpret_cast<const unsigned char*>(&holder)[Holder::FirstFlagPosition],
                  ku_util::memory::IsConstructed);
        Counted other;
        other.text = "copied";
        // The default value is destroyed and a copy of other built in its place, so the count
        // stays at 2: the holder's value and other.
        holder.reset(other);
        EXPECT_EQ(g_live, 2);
        EXPECT_EQ((*holder).text, "copied");
        // Without an argument the value is destroyed and not replaced; only other remains, and the
        // flag says so.
        holder.reset();
        EXPECT_EQ(g_live, 1);
        EXPECT_EQ(reinterpret_cast<const unsigned char*>(&holder)[Holder::FirstFlagPosition],
                  ku_util::memory::IsDestroyed);
        holder.reset(); // nothing left to destroy
        EXPECT_EQ(g_live, 1);
        const Holder from_value(other);
        EXPECT_EQ(from_value->text, "copied");
    }
    // from_value and other are destroyed at the end of the scope. holder was already empty, and
    // destroying its value again would bring the count to -1.
    EXPECT_EQ(g_live, 0);
}

} // namespace
