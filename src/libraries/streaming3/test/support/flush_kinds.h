// The ways a flush reaches a PushRead reader end, for tests that run one case
// per way: the only reader (it reads the writer queue's items in place), a
// batch two ends share, and a batch the only PushRead end takes over (a Push
// end beside it makes the flush batch).
//
//     for (const vexo_streaming_test::tFlushKind& oCase : vexo_streaming_test::g_aFlushKinds)
#ifndef VEXOSTREAMING3_TEST_SUPPORT_FLUSH_KINDS_H
#define VEXOSTREAMING3_TEST_SUPPORT_FLUSH_KINDS_H

namespace vexo_streaming_test
{

struct tFlushKind
{
    const char* strName;
    int nPushReadEnds;
    bool bPushEnd;
};

inline constexpr tFlushKind g_aFlushKinds[] = {
    {"only reader", 1, false},
    {"shared batch", 2, false},
    {"batch taken over", 1, true},
};

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_FLUSH_KINDS_H
