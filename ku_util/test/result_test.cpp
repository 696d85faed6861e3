/*
 * Replaces the global allocator with a counting one and uses the counts to check how Result stores
 * its outcome. A result is one 64-bit word that stands for success, a bare code or a shared
 * description, and the tests look at it through the accessors, through the raw word and through
 * the number of live allocations. Tests on ownership note the count, open an inner scope for the
 * results and compare again once the scope has closed. The last test counts description objects
 * instead, while several threads give up their references.
 */
#include <ku_util/result.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

// Counting replacement of the global allocator, so the tests can tell when a
// result allocates and can make an allocation fail.
namespace
{
// Raised only after malloc has succeeded, so a refused or failed request leaves the balance with
// g_releases unchanged.
std::atomic<long> g_allocations{0};
std::atomic<long> g_releases{0};
// Kept per thread, so that a test can starve its own thread without making allocations fail on
// another.
thread_local bool t_refuse_allocations = false;
} // namespace

// Plain allocations through malloc, so that every free can be watched. GCC,
// seeing such a pair inlined, takes it for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// The standard array form of new calls this one by default, so arrays are counted here too.
void* operator new(std::size_t size)
{
    if (t_refuse_allocations)
    {
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which the check below would take for exhausted memory; asking for
    // one byte avoids that.
    void* memory = std::malloc(size != 0 ? size : 1);
    if (memory == nullptr)
    {
        throw std::bad_alloc();
    }
    g_allocations.fetch_add(1);
    return memory;
}

// Deleting null is allowed and has no allocation to match, so counting it would push the balance
// below the true number of live blocks.
void operator delete(void* memory) noexcept
{
    if (memory != nullptr)
    {
        g_releases.fetch_add(1);
    }
    std::free(memory);
}

// The compiler may pick the sized form when it knows the type. Forwarding keeps the count in one
// place, so a release is counted once whichever form is called.
void operator delete(void* memory, std::size_t) noexcept
{
    operator delete(memory);
}

namespace
{

using ku_util::result::isOk;
using ku_util::result::Result;
using ku_util::result::ResultInfo;

// The two loads are not one snapshot. The difference is exact only while no other thread allocates
// or frees, which is why the threaded test calls this before its threads start and after they are
// joined.
long liveAllocations()
{
    return g_allocations.load() - g_releases.load();
}

struct ResultType_Seven
{
    static int32_t getCode() { return 7; }
    static const char* getLabel() { return "Seven"; }
};

// A negative code fills the upper bits when it is widened to 64 bits, so this type shows whether
// the word keeps only the low 32 bits of the code.
struct ResultType_Negative
{
    static int32_t getCode() { return -38; }
    static const char* getLabel() { return "ERR_FAILED"; }
};

// Code 0 given through a type: it must count as success, yet its bare word differs from that of a
// default result.
struct ResultType_Zero
{
    static int32_t getCode() { return 0; }
    static const char* getLabel() { return "Zero"; }
};

// Copies the object's bytes instead of casting the pointer, which would break the aliasing rules.
// No Result is copied, so the ownership of a description is not touched.
uint64_t wordOf(const Result& result)
{
    uint64_t word = 0;
    std::memcpy(&word, &result, sizeof(word));
    return word;
}

// wordOf copies eight bytes out of the object; with a smaller Result it would read past the end,
// and with a larger one it would miss a part.
static_assert(sizeof(Result) == sizeof(uint64_t), "a result is one machine word");

// The texts here are never null, since the accessors must return an empty text where there is
// nothing to say.
struct Expected
{
    int32_t code;
    bool ok;
    const char* label;
    const char* description;
    int32_t line;
    const char* file;
    const char* function;
};

// The texts are compared by content. EXPECT_STREQ treats null and "" as different, so an accessor
// that returned null would fail here.
void expectResult(const Result& result, const Expected& expected)
{
    EXPECT_EQ(result.getErrorCode(), expected.code);
    EXPECT_EQ(isOk(result), expected.ok);
    EXPECT_STREQ(result.getErrorLabel(), expected.label);
    EXPECT_STREQ(result.getDescription(), expected.description);
    EXPECT_EQ(result.getLine(), expected.line);
    EXPECT_STREQ(result.getFile(), expected.file);
    EXPECT_STREQ(result.getFunction(), expected.function);
}

// A bare code keeps only its number: code 7 reports "(unknown)" even though its type has the label
// "Seven", with an empty description and line -1. Once texts are given, the type's label is kept,
// so a typed zero reports "Zero" rather than "SUCCESS". The five-argument form and CreateFrom have
// no label to keep and derive it from the code, "SUCCESS" for 0 and "(unknown)" otherwise.
TEST(Result, ReportsEachFormThroughTheAccessors)
{
    struct Case
    {
        const char* name;
        Result result;
        Expected expected;
    };
    const Case cases[] = {
        {"default", Result(), {0, true, "SUCCESS", "No error occurred", -1, "", ""}},
        {"bare 7", Result(ResultInfo<ResultType_Seven>()), {7, false, "(unknown)", "", -1, "", ""}},
        {"bare -38",
         Result(ResultInfo<ResultType_Negative>()),
         {-38, false, "(unknown)", "", -1, "", ""}},
        {"bare 0",
         Result(ResultInfo<ResultType_Zero>()),
         {0, true, "SUCCESS", "No error occurred", -1, "", ""}},
        {"typed with texts",
         Result(ResultInfo<ResultType_Seven>(), "text", 12, "file.cpp", "func"),
         {7, false, "Seven", "text", 12, "file.cpp", "func"}},
        {"typed zero with texts",
         Result(ResultInfo<ResultType_Zero>(), "zero", 3, "f", "g"),
         {0, true, "Zero", "zero", 3, "f", "g"}},
        {"five arguments, code 0",
         Result(0, "done", 5, "a.cpp", "run"),
         {0, true, "SUCCESS", "done", 5, "a.cpp", "run"}},
        {"five arguments, code 7",
         Result(7, "bad", 6, "b.cpp", "walk"),
         {7, false, "(unknown)", "bad", 6, "b.cpp", "walk"}},
        {"five arguments, code -38",
         Result(-38, "bad", 6, "b.cpp", "walk"),
         {-38, false, "(unknown)", "bad", 6, "b.cpp", "walk"}},
        {"CreateFrom, code 0",
         Result::CreateFrom(0, "d", 1, "f", "g"),
         {0, true, "SUCCESS", "d", 1, "f", "g"}},
        {"CreateFrom, code 2",
         Result::CreateFrom(2, "d", 1, "f", "g"),
         {2, false, "(unknown)", "d", 1, "f", "g"}},
        {"six arguments",
         Result(-5, "arg", -1, "c.cpp", "fly", "ERR_INVALID_ARG"),
         {-5, false, "ERR_INVALID_ARG", "arg", -1, "c.cpp", "fly"}},
        {"empty texts", Result(9, "", 0, "", "", ""), {9, false, "", "", 0, "", ""}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        expectResult(c.result, c.expected);
    }
}

TEST(Result, NullTextsAreKeptAsEmptyTexts)
{
    const Result five(3, nullptr, 4, nullptr, nullptr);
    expectResult(five, {3, false, "(unknown)", "", 4, "", ""});
    // A null label passed explicitly becomes an empty label, while the five-argument form above,
    // which takes no label, falls back to "(unknown)".
    const Result six(3, nullptr, 4, nullptr, nullptr, nullptr);
    expectResult(six, {3, false, "", "", 4, "", ""});
}

TEST(Result, WordHoldsSuccessOrBareCodeInline)
{
    EXPECT_EQ(wordOf(Result()), 0u);
    // The top bit marks a bare code and the low 32 bits hold it: -38 is 0xFFFFFFDA in 32 bits. Had
    // the sign been carried into the upper half, the word would be 0xFFFFFFFFFFFFFFDA.
    EXPECT_EQ(wordOf(Result(ResultInfo<ResultType_Negative>())), 0x80000000FFFFFFDAull);
    EXPECT_EQ(wordOf(Result(ResultInfo<ResultType_Seven>())), 0x8000000000000007ull);
    // The mark is set even for code 0, so this word is not zero as a default result's is, although
    // both report success.
    EXPECT_EQ(wordOf(Result(ResultInfo<ResultType_Zero>())), 0x8000000000000000ull);
    const Result described(7, "d", 1, "f", "g");
    // A described result has the top bit clear and is not zero, which sets it apart from both
    // inline forms.
    EXPECT_EQ(wordOf(described) >> 63, 0u);
    EXPECT_NE(wordOf(described), 0u);
}

// The traits judge the number alone and follow no pointer, so made-up words such as 0x1000 can be
// used. Zero is neither a code nor a description, and the largest word with a clear top bit still
// counts as a description.
TEST(Result, TraitsTellTheThreeForms)
{
    using Traits = ku_util::result::detail::ResultDescriptionTraits<
        ku_util::result::detail::IErrorDescription>;
    struct Case
    {
        uint64_t word;
        bool error_code;
        bool detailed;
    };
    const Case cases[] = {
        {0, false, false},
        {0x8000000000000000ull, true, false},
        {0x80000000FFFFFFFCull, true, false},
        {0x1000, false, true},
        {0x7FFFFFFFFFFFFFFFull, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << std::hex << c.word);
        EXPECT_EQ(Traits::isErrorCodeSet(c.word), c.error_code);
        EXPECT_EQ(Traits::isDetailedDescriptionSet(c.word), c.detailed);
    }
}

TEST(Result, SuccessAndBareCodesDoNotAllocate)
{
    // Takes the total and not the balance: a block that was allocated and freed again inside the
    // scope would leave the balance as it was.
    const long before = g_allocations.load();
    {
        Result success;
        Result bare{ResultInfo<ResultType_Seven>()};
        Result copy(bare);
        // After this copy holds success, the next line gives success the code 7, and the swap puts
        // them back: success ends with code 0 and copy with code 7, as the checks below expect.
        copy = success;
        success = bare;
        swap(success, copy);
        const bool checks = isOk(copy) == false && success.getErrorCode() == 0 &&
                            bare.getLine() == -1 && *bare.getDescription() == '\0';
        EXPECT_TRUE(checks);
    }
    EXPECT_EQ(g_allocations.load(), before);
}

TEST(Result, CopiesShareOneDescriptionAndTheLastReleasesIt)
{
    const long before = liveAllocations();
    {
        Result original(ResultInfo<ResultType_Seven>(), "shared", 1, "f", "g");
        // Taken with one described result alive. The copies and assignments that follow must not
        // raise it, since they share the description.
        const long with_one = liveAllocations();
        EXPECT_GT(with_one, before);
        Result copy(original);
        Result assigned;
        assigned = original;
        EXPECT_EQ(liveAllocations(), with_one);
        // Compares addresses, not contents: equal pointers show that no text was duplicated.
        EXPECT_EQ(copy.getDescription(), original.getDescription());
        EXPECT_EQ(assigned.getDescription(), original.getDescription());

        // Drops the first of three references. The block must stay, because copy and assigned
        // still use it; after copy is reset as well, assigned alone keeps it until the scope ends.
        original = Result();
        EXPECT_EQ(liveAllocations(), with_one);
        EXPECT_STREQ(copy.getDescription(), "shared");
        EXPECT_STREQ(copy.getErrorLabel(), "Seven");
        copy = Result();
        EXPECT_STREQ(assigned.getDescription(), "shared");
    }
    EXPECT_EQ(liveAllocations(), before);
}

TEST(Result, AssignmentReleasesTheOldDescription)
{
    const long before = liveAllocations();
    {
        Result first(1, "one", 1, "f", "g");
        Result second(2, "two", 2, "f", "g");
        const long with_two = liveAllocations();
        first = second;
        // The old description of first had no other holder, so it goes at once, and first joins
        // the description of second. The balance falls by exactly one, from two descriptions to
        // one.
        EXPECT_EQ(liveAllocations(), with_two - 1);
        EXPECT_EQ(first.getErrorCode(), 2);
        EXPECT_EQ(first.getDescription(), second.getDescription());

        // Self-assignment and assigning a result that shares the description.
        Result& alias = first;
        // Assigning through the alias is self-assignment, and the next line assigns a result with
        // the same description. Neither may change the number of live blocks or lose the text.
        first = alias;
        first = second;
        EXPECT_STREQ(first.getDescription(), "two");
        EXPECT_EQ(liveAllocations(), with_two - 1);

        first = Result(ResultInfo<ResultType_Seven>());
        EXPECT_EQ(first.getErrorCode(), 7);
        EXPECT_STREQ(first.getDescription(), "");
        // first has already moved on to a bare code, so this drops the last reference to "two"
        // while both results are still alive.
        second = Result(ResultInfo<ResultType_Negative>());
    }
    EXPECT_EQ(liveAllocations(), before);
}

TEST(Result, SwapExchangesTheResults)
{
    Result described(4, "four", 44, "f", "g");
    Result bare{ResultInfo<ResultType_Seven>()};
    const char* text = described.getDescription();
    // The unqualified call finds the swap that belongs to Result. The description changes hands
    // without being copied, so the text keeps the address noted above.
    swap(described, bare);
    EXPECT_EQ(described.getErrorCode(), 7);
    EXPECT_EQ(bare.getErrorCode(), 4);
    EXPECT_EQ(bare.getDescription(), text);
    EXPECT_EQ(bare.getLine(), 44);
}

// A result must still be made when its description cannot be allocated. It then falls back to the
// bare form: the code survives, while label, text, line and names are lost. With code 0 that reads
// as plain success.
TEST(Result, AllocationFailureKeepsTheBareCode)
{
    struct Case
    {
        const char* name;
        // A lambda without captures converts to a plain function pointer, so calling it needs no
        // allocation of its own while allocations are refused.
        Result (*make)();
        Expected expected;
    };
    const Case cases[] = {
        {"typed",
         []() { return Result(ResultInfo<ResultType_Seven>(), "lost", 3, "f", "g"); },
         {7, false, "(unknown)", "", -1, "", ""}},
        {"five arguments",
         []() { return Result(-38, "lost", 3, "f", "g"); },
         {-38, false, "(unknown)", "", -1, "", ""}},
        {"code 0",
         []() { return Result(0, "lost", 3, "f", "g"); },
         {0, true, "SUCCESS", "No error occurred", -1, "", ""}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const long before = liveAllocations();
        // The refusal covers only the making of the result. It has to end before the checks,
        // because the test framework may allocate and would then meet the exception itself.
        t_refuse_allocations = true;
        Result result = c.make();
        t_refuse_allocations = false;
        EXPECT_EQ(liveAllocations(), before);
        expectResult(result, c.expected);
    }
}

TEST(Result, CopiesMayBeMadeAndDroppedOnManyThreads)
{
    const long before = liveAllocations();
    {
        // The threads never assign to this result; they only copy it, so what they contend for is
        // the ownership of its one description.
        const Result shared(ResultInfo<ResultType_Seven>(), "threads", 9, "f", "g");
        std::vector<std::thread> threads;
        std::atomic<int> wrong{0};
        for (int t = 0; t < 8; ++t)
        {
            threads.emplace_back(
                [&shared, &wrong]()
                {
                    std::vector<Result> copies;
                    for (int i = 0; i < 2000; ++i)
                    {
                        // Growing the vector also moves or copies the results in it, adding more
                        // reference traffic.
                        copies.push_back(shared);
                        Result assigned;
                        assigned = copies.back();
                        if (assigned.getErrorCode() != 7 || assigned.getLine() != 9)
                        {
                            wrong.fetch_add(1);
                        }
                        // Drops a copy while others are being made elsewhere. Of the 2000 rounds
                        // 667 satisfy this, from 0 to 1998, so 1333 copies per thread remain until
                        // its vector is destroyed.
                        if (i % 3 == 0)
                        {
                            copies.pop_back();
                        }
                    }
                });
        }
        for (auto& thread : threads)
        {
            // Joining ensures that the vectors of copies are gone before the balance is read, and
            // that shared and wrong outlive the lambdas that refer to them.
            thread.join();
        }
        EXPECT_EQ(wrong.load(), 0);
        EXPECT_STREQ(shared.getDescription(), "threads");
    }
    EXPECT_EQ(liveAllocations(), before);
}

// Counts live descriptions, to see that the last release destroys exactly one.
std::atomic<int> g_live_descriptions{0};

class CountedDescription : public ku_util::result::detail::IErrorDescription
{
public:
    // Takes its arguments in the order in which makeResultDescription is given them below. Only
    // the code is stored; the texts and the line are dropped.
    CountedDescription(int32_t code, const char*, int32_t, const char*, const char*, const char*)
        : _code(code)
    {
        g_live_descriptions.fetch_add(1);
    }
    // A copy made by an implicit constructor would not be counted, yet its destructor would lower
    // the count. Deleting both copy operations keeps the count equal to the number of live
    // objects.
    CountedDescription(const CountedDescription&) = delete;
    CountedDescription& operator=(const CountedDescription&) = delete;
    virtual ~CountedDescription() { g_live_descriptions.fetch_sub(1); }

    int32_t getErrorCode() const override { return _code; }
    int32_t getLine() const override { return -1; }
    const char* getErrorDescription() const override { return ""; }
    const char* getFileName() const override { return ""; }
    const char* getFunctionName() const override { return ""; }
    const char* getErrorCodeLabel() const override { return ""; }

private:
    int32_t _code;
};

TEST(ResultDescription, LastReleaseOnAnyThreadDestroysOnce)
{
    using Description =
        ku_util::result::detail::ResultDescription<ku_util::result::detail::IErrorDescription>;
    for (int round = 0; round < 20; ++round)
    {
        // Declared outside the inner scope, so these references outlive original and are the last
        // ones left when the threads start.
        std::vector<Description> per_thread;
        {
            const Description original =
                Description::makeResultDescription<CountedDescription>(11, "", 0, "", "", "");
            // Ends the test if no description was made, since the counts below would then mean
            // nothing.
            ASSERT_TRUE(original.isDetailedDescriptionSet());
            EXPECT_EQ(g_live_descriptions.load(), 1);
            // Six more references to the one object, seven with original. When the scope closes
            // six are left, and the count must still be 1.
            per_thread.assign(6, original);
        }
        EXPECT_EQ(g_live_descriptions.load(), 1);
        std::vector<std::thread> threads;
        // A thread works on its own element by reference, so the vector must not be resized before
        // the joins.
        for (auto& description : per_thread)
        {
            threads.emplace_back(
                [&description]()
                {
                    // Adds 50 short-lived references per thread, up to 300 at a time, so that
                    // counting up and down overlaps between threads.
                    std::vector<Description> copies(50, description);
                    for (auto& copy : copies)
                    {
                        copy = Description();
                    }
                    // Gives up the thread's own reference by storing a bare code. Whichever of the
                    // six threads gets here last destroys the description.
                    description = Description::makeResultDescription(3);
                });
        }
        for (auto& thread : threads)
        {
            thread.join();
        }
        // A value above zero would mean a description that was never destroyed, one below zero a
        // description destroyed twice.
        EXPECT_EQ(g_live_descriptions.load(), 0);
        for (const auto& description : per_thread)
        {
            EXPECT_TRUE(description.isErrorCodeSet());
            EXPECT_EQ(description.getErrorCode(), 3);
            EXPECT_EQ(description.getDetailedDescription(), nullptr);
        }
    }
}

} // namespace
