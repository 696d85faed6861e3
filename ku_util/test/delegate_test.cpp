/*
 * Checks that delegates call the function they hold, refuse to be called when empty, and own what
 * they hold. The tests start with the public UnaryDelegate, then take the function wrapper alone,
 * and last the owning base. For the base, a test delegate counts its live instances, so that a
 * leak or a double delete shows as a wrong count. That count is shared by the tests using it, each
 * of which must bring it back to zero.
 */
#include <ku_util/logging/delegate.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{

using ku_util::detail::DelegateBase;
using ku_util::detail::functions::DelegateInterface;
using ku_util::detail::functions::FunctionDelegate;
using ku_util::experimental::UnaryDelegate;

// twice and negate have the same signature but different results, so the result of a call shows
// which of them a delegate holds.
int twice(int value)
{
    return 2 * value;
}

int negate(int value)
{
    return -value;
}

// Sums the lengths of the texts passed to count, not the number of calls. A test must set it to 0
// before use.
int g_calls = 0;

void count(const std::string& text)
{
    g_calls += static_cast<int>(text.size());
}

// Counts its live instances, so that every owner can be checked for leaks
// and double deletes.
class CountingDelegate : public DelegateInterface<int, int>
{
public:
    static int live;

    explicit CountingDelegate(int offset) : _offset(offset) { ++live; }
    ~CountingDelegate() override { --live; }
    int invoke(int param) const override { return param + _offset; }
    // Returns a new object that the caller must delete. It goes through the counting constructor;
    // the implicit copy constructor would not raise live, while the destructor would still lower
    // it.
    DelegateInterface* clone() const override { return new CountingDelegate(_offset); }

private:
    int _offset;
};

int CountingDelegate::live = 0;

typedef DelegateBase<DelegateInterface<int, int>> CountingBase;

// Expects a call to throw std::runtime_error with exactly this text. The argument 1 has no
// meaning, since no function is reached.
void expectUninitialisedCall(const UnaryDelegate<int, int>& delegate)
{
    try
    {
        delegate(1);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(std::string(error.what()), "Uninitialized function invoked!");
    }
}

TEST(UnaryDelegate, CallsTheFunctionWithItsArgument)
{
    const UnaryDelegate<int, int> delegate(&twice);
    EXPECT_TRUE(static_cast<bool>(delegate));
    EXPECT_EQ(delegate(21), 42);

    g_calls = 0;
    // Covers a void result and a reference parameter, which the int delegates do not. "abc" adds
    // its length, 3.
    const UnaryDelegate<void, const std::string&> by_reference(&count);
    by_reference("abc");
    EXPECT_EQ(g_calls, 3);
}

TEST(UnaryDelegate, NullFunctionGivesAnEmptyDelegateThatThrows)
{
    const UnaryDelegate<int, int> delegate(nullptr);
    EXPECT_FALSE(static_cast<bool>(delegate));
    expectUninitialisedCall(delegate);

    // Copies and assignments of an empty delegate stay empty.
    const UnaryDelegate<int, int> copy(delegate);
    EXPECT_FALSE(static_cast<bool>(copy));
    // Starts with a function, so the checks prove that assigning an empty delegate removes it.
    UnaryDelegate<int, int> assigned(&twice);
    assigned = delegate;
    EXPECT_FALSE(static_cast<bool>(assigned));
    expectUninitialisedCall(assigned);
}

TEST(UnaryDelegate, CopyOutlivesItsSource)
{
    UnaryDelegate<int, int>* source = new UnaryDelegate<int, int>(&twice);
    const UnaryDelegate<int, int> copy(*source);
    UnaryDelegate<int, int> assigned(&negate);
    assigned = *source;
    // The source is destroyed before the calls, so the copies must not depend on anything it
    // owned. A result of 12 and not -6 also shows that negate was replaced.
    delete source;
    EXPECT_EQ(copy(5), 10);
    EXPECT_EQ(assigned(6), 12);
}

TEST(UnaryDelegate, SelfAssignmentKeepsTheFunction)
{
    UnaryDelegate<int, int> delegate(&negate);
    // Assigning through a second name for the same object is a self-assignment; releasing the held
    // function before copying it would break the call below.
    UnaryDelegate<int, int>& alias = delegate;
    delegate = alias;
    EXPECT_EQ(delegate(3), -3);
}

TEST(FunctionDelegate, CloneIsANewObjectCallingTheSameFunction)
{
    const FunctionDelegate<int, int> original(&twice);
    DelegateInterface<int, int>* clone = original.clone();
    // Stops the test here on null, before the pointer is used.
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, &original);
    EXPECT_EQ(clone->invoke(4), 8);
    // clone hands over ownership, so the test has to delete the object.
    delete clone;
}

TEST(DelegateBase, OwnsAndClonesItsDelegate)
{
    ASSERT_EQ(CountingDelegate::live, 0);
    {
        CountingBase empty;
        EXPECT_FALSE(static_cast<bool>(empty));
        EXPECT_EQ(empty.getDelegate(), nullptr);

        CountingBase base;
        CountingDelegate* held = new CountingDelegate(100);
        // The base takes ownership from here on; held stays just an address to compare with.
        base.setDelegate(held);
        EXPECT_TRUE(static_cast<bool>(base));
        EXPECT_EQ(base.getDelegate(), held);
        EXPECT_EQ(static_cast<const CountingBase&>(base).getDelegate(), held);

        // Each copy holds its own clone.
        CountingBase copy(base);
        EXPECT_NE(copy.getDelegate(), held);
        EXPECT_EQ(copy.getDelegate()->invoke(1), 101);
        EXPECT_EQ(CountingDelegate::live, 2);

        CountingBase assigned;
        assigned = base;
        EXPECT_NE(assigned.getDelegate(), held);
        // Three owners now hold one object each: base, copy and assigned. Assigning the empty base
        // below brings the count back to 2, and the self-assignment must change neither the count
        // nor the address.
        EXPECT_EQ(CountingDelegate::live, 3);

        // Assigning releases the delegate held before.
        assigned = empty;
        EXPECT_FALSE(static_cast<bool>(assigned));
        EXPECT_EQ(CountingDelegate::live, 2);

        CountingBase& alias = base;
        base = alias;
        EXPECT_EQ(base.getDelegate(), held);
        EXPECT_EQ(CountingDelegate::live, 2);
    }
    EXPECT_EQ(CountingDelegate::live, 0);
}

TEST(DelegateBase, SetDelegateReleasesTheOneHeldBefore)
{
    ASSERT_EQ(CountingDelegate::live, 0);
    {
        CountingBase base;
        base.setDelegate(new CountingDelegate(1));
        base.setDelegate(new CountingDelegate(2));
        // The first delegate is gone as soon as the second is set, not merely when base is
        // destroyed. The result 2 shows that the newer one remained.
        EXPECT_EQ(CountingDelegate::live, 1);
        EXPECT_EQ(base.getDelegate()->invoke(0), 2);

        // Setting the held delegate again keeps it alive.
        base.setDelegate(base.getDelegate());
        EXPECT_EQ(CountingDelegate::live, 1);
        EXPECT_EQ(base.getDelegate()->invoke(0), 2);
    }
    EXPECT_EQ(CountingDelegate::live, 0);
}

} // namespace
