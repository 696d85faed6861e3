// Named-object containers: order, lookups, erasing and ownership.
#include <ddl/ddlrepresentation/ddlbaseunit.h>
#include <ddl/ddlrepresentation/ddlcontainer.h>
#include <ddl/ddlrepresentation/ddldatatype.h>
#include <ddl/ddlrepresentation/ddldefault.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using ddl::DDLBaseunit;
using Container = ddl::DDLContainer<DDLBaseunit>;

/// Base units owned by the test; the symbol tells objects of one name apart.
class Pool
{
public:
    // Keeps ownership and answers a raw pointer. It stays valid until the pool dies, even when the
    // vector grows, because growth moves the unique_ptrs and not the units.
    DDLBaseunit* make(const std::string& name, const std::string& tag = "")
    {
        _units.push_back(std::make_unique<DDLBaseunit>(name, tag, "", 1));
        return _units.back().get();
    }

private:
    std::vector<std::unique_ptr<DDLBaseunit>> _units;
};

/// "name", "name#tag" where a tag is set, "null" for null.
std::string label(const DDLBaseunit* unit)
{
    // A lookup that misses answers null and one case stores a null entry, so null has to be
    // printable.
    if (unit == nullptr)
    {
        return "null";
    }
    // Name "A" with tag "2" gives "A#2"; name "A" with an empty tag gives "A".
    return unit->getSymbol().empty() ? unit->getName() : unit->getName() + "#" + unit->getSymbol();
}

// Turns the container into labels in iteration order, so that one vector comparison checks
// content, order and which of two equal names stands where.
std::vector<std::string> entries(const Container& container)
{
    std::vector<std::string> result;
    for (const DDLBaseunit* unit : container)
    {
        result.push_back(label(unit));
    }
    return result;
}

// One row of the table: how to fill a container, what to run on it and what must hold afterwards.
// The rows are brace-initialised, so the order of the fields matters.
struct ContainerCase
{
    const char* what;
    // Passed to the constructor and expected again after the operation, so no row may describe an
    // operation that changes the container's mode.
    bool sorted;
    /// Inserted in order at position -1; "name#tag" gives the tag.
    std::vector<std::string> start;
    /// Runs on the filled container; answers what the operation answered.
    std::function<std::string(Container&, Pool&)> operation;
    // Empty where the operation has nothing to report and the row checks just the entries.
    std::string answer;
    std::vector<std::string> after;
};

/// Takes over the pointers of an unsorted container holding C, B, A.
std::string copyFromUnsortedCBA(Container& container, Pool& pool)
{
    // Dies at the end of this function. The pointers handed to the container stay valid because
    // the units belong to the pool.
    Container other(false);
    for (const char* name : {"C", "B", "A"})
    {
        other.insert(pool.make(name), -1);
    }
    container.copyFromRef(other);
    // The source is unsorted in both rows that use this, so an answer of "sorted" shows that the
    // target keeps its own flag.
    return container.isSorted() ? "sorted" : "unsorted";
}

TEST(DDLContainer, Cases)
{
    const ContainerCase cases[] = {
        {"sorted: a name inserted twice is found as the later one",
         true,
         {"A#1", "B", "A#2"},
         [](Container& c, Pool&) { return label(c.find("A")); },
         "A#2",
         {"A#2", "A#1", "B"}},
        {"unsorted: a name inserted twice is found as the first one",
         false,
         {"A#1", "B", "A#2"},
         [](Container& c, Pool&) { return label(c.find("A")); },
         "A#1",
         {"A#1", "B", "A#2"}},
        {"unsorted: position 0 inserts in front",
         false,
         {"A", "B", "C"},
         [](Container& c, Pool& p)
         {
             c.insert(p.make("x"), 0);
             return std::string();
         },
         "",
         {"x", "A", "B", "C"}},
        {"unsorted: position at the end appends",
         false,
         {"A", "B", "C"},
         [](Container& c, Pool& p)
         {
             // Three entries have the indexes 0 to 2, so 3 is the size and the first position
             // behind the last entry.
             c.insert(p.make("x"), 3);
             return std::string();
         },
         "",
         {"A", "B", "C", "x"}},
        {"unsorted: position -1 appends",
         false,
         {"A", "B", "C"},
         [](Container& c, Pool& p)
         {
             c.insert(p.make("x"), -1);
             return std::string();
         },
         "",
         {"A", "B", "C", "x"}},
        {"unsorted: position -5 appends",
         false,
         {"A", "B", "C"},
         [](Container& c, Pool& p)
         {
             // Shows that -1 is no special value here: another negative position appends as well.
             c.insert(p.make("x"), -5);
             return std::string();
         },
         "",
         {"A", "B", "C", "x"}},
        {"unsorted: position 1 inserts before the second",
         false,
         {"A", "B", "C"},
         [](Container& c, Pool& p)
         {
             // B and C each move up by one, from indexes 1 and 2 to 2 and 3.
             c.insert(p.make("x"), 1);
             return std::string();
         },
         "",
         {"A", "x", "B", "C"}},
        {"sorted: the position is ignored",
         true,
         {"A", "C"},
         [](Container& c, Pool& p)
         {
             // Position 0 would give B, A, C if it counted; the sort order gives A, B, C.
             c.insert(p.make("B"), 0);
             return std::string();
         },
         "",
         {"A", "B", "C"}},
        {"sorted: letter case orders upper case first",
         true,
         {"speed", "Speed", "SPEED"},
         [](Container& c, Pool&) { return label(c.find("Speed")); },
         "Speed",
         {"SPEED", "Speed", "speed"}},
        {"lookups are case-sensitive",
         true,
         {"Speed"},
         [](Container& c, Pool&) { return label(c.find("speed")); },
         "null",
         {"Speed"}},
        {"renamed out of order: the const find falls back and keeps the order",
         true,
         {"Alpha", "Beta", "Gamma"},
         [](Container& c, Pool&)
         {
             // Renames through the stored pointer, which the container doesn't notice: the flag
             // still says sorted while the entries read Zeta, Beta, Gamma.
             c[0]->setName("Zeta");
             // The const reference selects the const overload of find. It still has to answer the
             // entry, but the expected order below stays as the rename left it.
             const Container& constant = c;
             return label(constant.find("Zeta"));
         },
         "Zeta",
         {"Zeta", "Beta", "Gamma"}},
        {"renamed out of order: findIt has no fallback",
         true,
         {"Alpha", "Beta", "Gamma"},
         [](Container& c, Pool&)
         {
             c[0]->setName("Zeta");
             // Zeta belongs behind Gamma but stands in front, so the lookup answers end() for a
             // name that is present. After a rename, code using findIt can miss an entry that find
             // would answer.
             return std::string(c.findIt("Zeta") == c.end() ? "end" : "found");
         },
         "end",
         {"Zeta", "Beta", "Gamma"}},
        {"renamed out of order: the non-const find re-sorts",
         true,
         {"Alpha", "Beta", "Gamma"},
         [](Container& c, Pool&)
         {
             c[0]->setName("Zeta");
             // The same state as in the const case, but c isn't const here. The hit leaves Beta,
             // Gamma, Zeta behind, so an index taken before the call may now name another entry:
             // c[0] was Zeta and is Beta.
             return label(c.find("Zeta"));
         },
         "Zeta",
         {"Beta", "Gamma", "Zeta"}},
        {"renamed out of order: a miss does not re-sort",
         true,
         {"Alpha", "Beta", "Gamma"},
         [](Container& c, Pool&)
         {
             c[0]->setName("Zeta");
             // No entry has this name, so the answer is null and the order stays wrong. A failed
             // lookup can't be relied on to repair a container after a rename.
             return label(c.find("Omega"));
         },
         "null",
         {"Zeta", "Beta", "Gamma"}},
        {"find_unsorted on a sorted container scans from the front",
         true,
         {"A#1", "A#2"},
         [](Container& c, Pool&) { return label(c.find_unsorted("A")); },
         "A#2",
         {"A#2", "A#1"}},
        {"find_sorted on an unsorted container in order",
         false,
         {"A", "B", "C"},
         [](Container& c, Pool&) { return label(c.find_sorted("B")); },
         "B",
         {"A", "B", "C"}},
        {"find_sorted on an unsorted container out of order sorts it",
         false,
         {"C", "B", "A"},
         [](Container& c, Pool&) { return label(c.find_sorted("C")); },
         "C",
         {"A", "B", "C"}},
        {"unsorted: findIt answers the first of the name",
         false,
         {"B", "A#1", "A#2"},
         [](Container& c, Pool&) { return label(*c.findIt("A")); },
         "A#1",
         {"B", "A#1", "A#2"}},
        {"unsorted lookups pass over null entries",
         false,
         {"A", "B"},
         [](Container& c, Pool&)
         {
             // The index operator gives write access to the slot. The unit A isn't lost, as the
             // pool still owns it.
             c[0] = nullptr;
             // Both lookups meet the null slot first. B must be found behind it, and the search
             // for A must run to end() without dereferencing null.
             return label(c.find("B")) + (c.findIt("A") == c.end() ? " end" : " found");
         },
         "B end",
         {"null", "B"}},
        {"empty: find answers null",
         true,
         {},
         [](Container& c, Pool&) { return label(c.find("A")); },
         "null",
         {}},
        {"empty: findIt answers end(), which is begin()",
         false,
         {},
         [](Container& c, Pool&)
         { return std::string(c.findIt("A") == c.end() && c.begin() == c.end() ? "end" : "?"); },
         "end",
         {}},
        {"erase answers the following entry",
         false,
         {"A", "B", "C"},
         [](Container& c, Pool&) { return label(*c.erase(c.begin())); },
         "B",
         {"B", "C"}},
        {"erasing a range answers what follows it",
         false,
         {"A", "B", "C", "D"},
         [](Container& c, Pool&) { return label(*c.erase(c.begin() + 1, c.begin() + 3)); },
         "D",
         {"A", "D"}},
        {"erasing an empty range removes nothing and answers end()",
         false,
         {"A", "B", "C"},
         [](Container& c, Pool&)
         { return std::string(c.erase(c.begin() + 1, c.begin() + 1) == c.end() ? "end" : "?"); },
         "end",
         {"A", "B", "C"}},
        {"sort orders an unsorted container once; it appends again",
         false,
         {"C", "A", "B"},
         [](Container& c, Pool& p)
         {
             // Orders the entries as A, B, C but leaves the flag at false.
             c.sort();
             // "0" is byte 0x30 and sorts before "A", 0x41. A sorted insert would put it in front,
             // so finding it last proves that it was appended.
             c.insert(p.make("0"), -1);
             return std::string(c.isSorted() ? "sorted" : "unsorted");
         },
         "unsorted",
         {"A", "B", "C", "0"}},
        {"copyFromRef of an unsorted C, B, A into a sorted container sorts",
         true,
         {"X"},
         copyFromUnsortedCBA,
         "sorted",
         {"A", "B", "C"}},
        {"copyFromRef of an unsorted C, B, A into an unsorted container keeps the order",
         false,
         {"X"},
         copyFromUnsortedCBA,
         "unsorted",
         {"C", "B", "A"}},
        {"copyFromRef of a sorted container out of order keeps that order",
         true,
         {"X"},
         [](Container& c, Pool& p)
         {
             Container other(true);
             other.insert(p.make("A"), -1);
             other.insert(p.make("B"), -1);
             // Leaves a container that is flagged as sorted but holds Z, B.
             other[0]->setName("Z");
             // The source claims to be sorted, so its order is taken over unchecked: the result is
             // Z, B and not B, Z. An unsorted source is sorted on the way into a sorted target, as
             // the C, B, A case shows.
             c.copyFromRef(other);
             return std::string();
         },
         "",
         {"Z", "B"}},
        {"a shallow copy holds the same pointers and the other's flag",
         true,
         {"A", "B"},
         [](Container& c, Pool&)
         {
             // Starts with the opposite flag, so a true isSorted() below can come just from the
             // assignment.
             Container copy(false);
             copy = c;
             // Equal pointers show that the assignment copies the entries and not the units behind
             // them.
             return std::string(copy.isSorted() && copy[0] == c[0] && copy.size() == 2 ? "same"
                                                                                       : "?");
         },
         "same",
         {"A", "B"}},
        {"clear deletes nothing",
         false,
         {"A", "B"},
         [](Container& c, Pool&)
         {
             // Fetched before clear(), since there is no entry to index afterwards.
             DDLBaseunit* first = c[0];
             c.clear();
             // Reads the name after the container has let go of the unit, which is valid because
             // clear() leaves deletion to the owner, here the pool.
             return first->getName() + (c.empty() ? " empty" : " ?");
         },
         "A empty",
         {}},
    };
    for (const ContainerCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Declared before the container and so destroyed after it: the units outlive the container
        // that points to them. Each row gets a fresh pair, so no row depends on another.
        Pool pool;
        Container container(c.sorted);
        for (const std::string& start : c.start)
        {
            // For "A#2" the mark is at 1, giving name "A" and tag "2". Without a '#' find answers
            // npos and the whole text is the name.
            const size_t mark = start.find('#');
            container.insert(mark == std::string::npos
                                 ? pool.make(start)
                                 : pool.make(start.substr(0, mark), start.substr(mark + 1)),
                             -1);
        }
        // Has to run before the two checks below, which look at the state the operation leaves
        // behind.
        EXPECT_EQ(c.operation(container, pool), c.answer);
        EXPECT_EQ(entries(container), c.after);
        // Holds for every row, also after sort, copyFromRef and the lookups that reorder entries.
        EXPECT_EQ(container.isSorted(), c.sorted);
    }
}

TEST(DDLContainer, IndexedAccess)
{
    Pool pool;
    Container container(false);
    container.insert(pool.make("A"), -1);
    container.insert(pool.make("B"), -1);
    // Gives access to the const overloads of the index operator and at(), which are checked next
    // to the non-const at().
    const Container& constant = container;
    EXPECT_EQ(container.size(), 2u);
    EXPECT_EQ(constant[1]->getName(), "B");
    EXPECT_EQ(constant.at(0)->getName(), "A");
    // With two entries, 2 is the first invalid index, so this pins the boundary; 7 below lies well
    // beyond it.
    EXPECT_THROW(container.at(2), std::out_of_range);
    EXPECT_THROW(constant.at(7), std::out_of_range);
}

TEST(DDLContainer, MovesTakeEntriesAndFlag)
{
    Pool pool;
    Container source(false);
    source.insert(pool.make("A"), -1);
    // The source isn't read again after this, so nothing is fixed here about the state a move
    // leaves behind.
    Container moved(std::move(source));
    EXPECT_FALSE(moved.isSorted());
    EXPECT_EQ(entries(moved), std::vector<std::string>{"A"});
    // Differs from the moved container in flag and content, so that both results below must come
    // from the move. The unit B stays with the pool.
    Container target(true);
    target.insert(pool.make("B"), -1);
    target = std::move(moved);
    EXPECT_FALSE(target.isSorted());
    EXPECT_EQ(entries(target), std::vector<std::string>{"A"});
}

TEST(DDLCompareFunctor, MatchesTheWholeNameWithCase)
{
    DDLBaseunit speed("Speed", "", "", 1);
    // The names are kept in local strings that outlive the functors built from them.
    const std::string name = "Speed";
    const ddl::DDLCompareFunctor<ddl::IDDL> match(name);
    EXPECT_TRUE(match(&speed));
    // Null is a plain mismatch, in line with the lookups that pass over null entries.
    EXPECT_FALSE(match(nullptr));
    const std::string lower = "speed";
    EXPECT_FALSE(ddl::DDLCompareFunctor<ddl::IDDL>(lower)(&speed));
    const std::string prefix = "Spe";
    // The name has to match as a whole: "Spe" doesn't match "Speed".
    EXPECT_FALSE(ddl::DDLCompareFunctor<DDLBaseunit>(prefix)(&speed));
}

TEST(LessCompare, ByteOrderOfNames)
{
    DDLBaseunit upper("Speed", "", "", 1);
    DDLBaseunit lower("speed", "", "", 1);
    DDLBaseunit shorter("Spee", "", "", 1);
    const ddl::LessCompare<DDLBaseunit> less;
    // The names differ first in 'S' (0x53) against 's' (0x73), so upper case comes first.
    EXPECT_TRUE(less(&upper, &lower));
    EXPECT_FALSE(less(&lower, &upper));
    // "Spee" equals the start of "Speed", and the shorter of two such names sorts first.
    EXPECT_TRUE(less(&shorter, &upper));
    // The second overload compares an entry with a bare name, so a search by name needs no
    // temporary unit.
    EXPECT_TRUE(less(&upper, std::string("speed")));
    // Equal names are not less than each other. Sorting and binary search from the standard
    // library need this strict order.
    EXPECT_FALSE(less(&upper, std::string("Speed")));
    // Bytes compare as unsigned values: a byte above 0x7f sorts last.
    DDLBaseunit high("\xc3\xa9", "", "", 1);
    // 's' is 115 and the first byte of the other name is 0xc3, 195 unsigned. Taken as a signed
    // char it would be -61 and sort in front.
    EXPECT_TRUE(less(&lower, &high));
}

// Ownership, with predefined objects (shared) and owned ones mixed.
class DDLContainerOwnership : public ::testing::Test
{
protected:
    const ddl::DDLDefault* defaults = ddl::DDLDefault::getInstance(ddl::DDLVersion(4, 1), true);
    // The lookup answers a const pointer while the containers hold non-const ones, hence the cast.
    // The object is shared, so tests must not modify it.
    ddl::DDLDataType* predefinedInt() { return const_cast<ddl::DDLDataType*>(find("tInt32")); }
    ddl::DDLDataType* predefinedBool() { return const_cast<ddl::DDLDataType*>(find("tBool")); }

    // Creates an object the test must release itself, through deleteAll() of one container or a
    // plain delete.
    static ddl::DDLDataType* owned(const std::string& name)
    {
        return new ddl::DDLDataType(name, 16, nullptr, "own", ddl::DDLAlignment::e2, 1, 1);
    }

    /// The predefined objects are untouched (freed memory would trip the
    /// address sanitizer here).
    void expectPredefinedAlive()
    {
        EXPECT_EQ(predefinedInt()->getName(), "tInt32");
        EXPECT_EQ(predefinedInt()->getMaxValue(), "2147483647");
        EXPECT_EQ(predefinedBool()->getMinValue(), "tFalse");
    }

private:
    const ddl::DDLDataType* find(const std::string& name)
    {
        // The result is used without a null check, so the name has to exist in the default set.
        return defaults->GetDefaultDTs().find(name);
    }
};

TEST_F(DDLContainerOwnership, DeleteAllKeepsPredefinedObjects)
{
    ddl::DDLContainer<ddl::DDLDataType> container(false);
    container.insert(owned("a"), -1);
    container.insert(predefinedInt(), -1);
    // Inserted behind the predefined object, so deleteAll() has to go on after skipping that one.
    container.insert(owned("b"), -1);
    container.deleteAll();
    EXPECT_TRUE(container.empty());
    expectPredefinedAlive();
}

TEST_F(DDLContainerOwnership, CloneFromSharesPredefinedAndCopiesTheRest)
{
    ddl::DDLContainer<ddl::DDLDataType> source(false);
    source.insert(owned("own"), -1);
    source.insert(predefinedInt(), -1);
    source.insert(predefinedBool(), -1);
    {
        ddl::DDLContainer<ddl::DDLDataType> copy(true);
        // The copy keeps its own sorted flag, so positions differ from the source: source[1] is
        // tInt32, copy[1] is tBool.
        copy.cloneFrom(source);
        // Stops the test here on a wrong size, as the lines below index up to 2.
        ASSERT_EQ(copy.size(), 3u);
        // Sorted by name: own, tBool, tInt32.
        EXPECT_NE(copy[0], source[0]);
        EXPECT_EQ(copy[0]->getName(), "own");
        EXPECT_EQ(copy[0]->getAlignment(), ddl::DDLAlignment::e2);
        EXPECT_EQ(copy[1], predefinedBool());
        EXPECT_EQ(copy[2], predefinedInt());
        // Copies of copies, then every owner of copies is gone.
        ddl::DDLContainer<ddl::DDLDataType> second(false);
        // A copy of a copy must still share the predefined objects. The unsorted container keeps
        // the order own, tBool, tInt32, so index 2 is tInt32.
        second.cloneFrom(copy);
        EXPECT_EQ(second[2], predefinedInt());
        // Each container deletes its own copy of "own". Had the two shared it, the second
        // deleteAll() would free it twice.
        second.deleteAll();
        copy.deleteAll();
    }
    // Still readable after both copies are gone, so the source kept an object of its own.
    EXPECT_EQ(source[0]->getName(), "own");
    source.deleteAll();
    expectPredefinedAlive();
}

TEST_F(DDLContainerOwnership, CloneFromItselfLeavesItEmpty)
{
    ddl::DDLContainer<ddl::DDLDataType> container(false);
    // Kept aside because the container will no longer hold it after the call.
    ddl::DDLDataType* own = owned("own");
    container.insert(own, -1);
    container.insert(predefinedInt(), -1);
    // Drops the entries without deleting or copying them. Code that clones a container into itself
    // loses its pointers, and the owned objects leak unless held elsewhere.
    container.cloneFrom(container);
    EXPECT_TRUE(container.empty());
    // Would be a double delete if cloneFrom had deleted the entry.
    delete own;
    expectPredefinedAlive();
}

TEST_F(DDLContainerOwnership, CopyFromRefHandsOverWithoutCopies)
{
    ddl::DDLContainer<ddl::DDLDataType> source(false);
    source.insert(owned("b"), -1);
    source.insert(predefinedInt(), -1);
    source.insert(owned("a"), -1);
    ddl::DDLContainer<ddl::DDLDataType> target(true);
    target.insert(owned("dropped"), -1);
    // The target's former entry is dropped, not deleted: its owner deletes it.
    ddl::DDLDataType* dropped = target[0];
    // Both containers now point to the same three objects, so just one of them may delete them.
    target.copyFromRef(source);
    delete dropped;
    ASSERT_EQ(target.size(), 3u);
    // The source holds b, tInt32, a and the sorted target a, b, tInt32, so target[0] is source[2].
    EXPECT_EQ(target[0], source[2]);
    EXPECT_EQ(target[2], predefinedInt());
    // The target owns them now; the source only drops its pointers.
    source.clear();
    target.deleteAll();
    expectPredefinedAlive();
}

TEST_F(DDLContainerOwnership, NoCloneContainerOfAnyKind)
{
    // Holds interface pointers, so data types and base units can share one container. They are
    // ordered by name across classes: m, tBool, z.
    ddl::DDLContainerNoClone<ddl::IDDL> replaced(true);
    replaced.insert(owned("z"), -1);
    replaced.insert(new DDLBaseunit("m", "m", "metre", 2), -1);
    replaced.insert(predefinedBool(), -1);
    EXPECT_EQ(replaced[0]->getName(), "m");
    EXPECT_EQ(replaced.find("tBool"), predefinedBool());
    // Deletes a data type and a base unit through their common interface and must still spare the
    // predefined tBool.
    replaced.deleteAll();
    EXPECT_TRUE(replaced.empty());
    expectPredefinedAlive();
}

} // namespace
