// Running out of memory while a layout, a factory or a decoder is built
// gives a failed result, never an exception: every allocation in turn is
// made to fail once. This program replaces operator new for that.
#include "codec_support.h"

#include <ddl.h>

#include <ku_util/logging/logging.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#if defined(VEXO_ADDRESS_SANITIZER)
#include <sanitizer/lsan_interface.h>
#endif

namespace
{

/// Allocations to let pass before one fails; negative: none fails.
thread_local long allocations_before_failure = -1;

void* allocate(std::size_t size)
{
    if (allocations_before_failure >= 0 && allocations_before_failure-- == 0)
    {
        throw std::bad_alloc();
    }
    void* memory = std::malloc(size != 0 ? size : 1);
    if (memory == nullptr)
    {
        throw std::bad_alloc();
    }
    return memory;
}

} // namespace

void* operator new(std::size_t size)
{
    return allocate(size);
}
void* operator new[](std::size_t size)
{
    return allocate(size);
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace
{

using namespace ddl;
using ddl_test::ddlText;
using ddl_test::el;
using ddl_test::st;

const std::string text = ddlText(
    st("tItem", el("id", "tUInt16", 0, "byteorder=\"BE\"") + el("mode", "eMode", 2, "value=\"ON\"")) +
        st("tFrame", el("count", "tUInt8", 0) + el("fixed", "tItem", 1, "arraysize=\"3\"") +
                         el("items", "tItem", 10, "arraysize=\"count\"") + el("crc", "tUInt32", 10)),
    "<enum name=\"eMode\" type=\"tUInt8\"><element name=\"OFF\" value=\"0\"/>"
    "<element name=\"ON\" value=\"1\"/></enum>");

/// Ends the failing of allocations; whether one failed.
bool stopFailing()
{
    const bool failed = allocations_before_failure == -1;
    allocations_before_failure = -1;
    return failed;
}

/// Runs run with the n-th allocation failing, for n = 0, 1, ... until a run
/// passes without any failing. run builds its object, calls stopFailing()
/// before its checks and answers what stopFailing() said.
template <typename Run>
void failEachAllocation(Run run)
{
    const ku_util::logging::Logger logger = ku_util::logging::getLogger();
    ku_util::logging::setLogger(ku_util::logging::Logger(nullptr));
    for (long failing = 0; failing < 100000; ++failing)
    {
        allocations_before_failure = failing;
        bool threw = false;
        bool failed = false;
        try
        {
            failed = run();
        }
        catch (...)
        {
            threw = true;
        }
        stopFailing();
        EXPECT_FALSE(threw) << "allocation " << failing;
        if (!failed || threw)
        {
            ku_util::logging::setLogger(logger);
            return;
        }
    }
    ku_util::logging::setLogger(logger);
    ADD_FAILURE() << "never ran through";
}

TEST(DDLCodecMemory, LayoutsFailWithAResult)
{
    std::unique_ptr<DDLDescription> description = ddl_test::importText(text);
    const DDLComplex* frame = description->getStructByName("tFrame");
    failEachAllocation(
        [frame]
        {
            const StructLayout layout(frame);
            const bool failed = stopFailing();
            EXPECT_EQ(layout.isValid().getErrorCode(), failed ? ERR_FAILED.getCode() : 0);
            if (failed)
            {
                EXPECT_TRUE(layout.getStaticElements().empty());
                EXPECT_EQ(layout.getStaticBufferSize(deserialized), 0u);
            }
            return failed;
        });
}

TEST(DDLCodecMemory, FactoriesOfAStructFailWithAResult)
{
    std::unique_ptr<DDLDescription> description = ddl_test::importText(text);
    const DDLComplex* frame = description->getStructByName("tFrame");
    failEachAllocation(
        [frame]
        {
            const CodecFactory factory(frame);
            const bool failed = stopFailing();
            EXPECT_EQ(factory.isValid().getErrorCode(), failed ? ERR_FAILED.getCode() : 0);
            return failed;
        });
}

TEST(DDLCodecMemory, DecodersFailWithAResult)
{
    const CodecFactory factory("tFrame", text.c_str());
    ASSERT_TRUE(ku_util::result::isOk(factory.isValid()));
    std::vector<uint8_t> sample(64, 0);
    sample[0] = 2;
    failEachAllocation(
        [&]
        {
            const Decoder decoder = factory.makeDecoderFor(sample.data(), sample.size());
            const bool failed = stopFailing();
            EXPECT_EQ(decoder.isValid().getErrorCode(), failed ? ERR_FAILED.getCode() : 0);
            return failed;
        });
}

TEST(DDLCodecMemory, ImportsForTheFactoryFailWithAResult)
{
#if defined(VEXO_ADDRESS_SANITIZER)
    // The importer's objects are plain pointers: what a failed allocation
    // strands in the middle of a step is not reclaimed.
    __lsan_disable();
#endif
    failEachAllocation(
        []
        {
            const CodecFactory factory("tFrame", text.c_str());
            const bool failed = stopFailing();
            EXPECT_EQ(ku_util::result::isOk(factory.isValid()), !failed);
            return failed;
        });
#if defined(VEXO_ADDRESS_SANITIZER)
    __lsan_enable();
#endif
}

} // namespace
