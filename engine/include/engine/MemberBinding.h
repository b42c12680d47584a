#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/Node.h"
#include "engine/Ref.h"

namespace engine {

// Binding an interface file's named nodes (its members, see MemberAssigner) to an owner's
// fields from one table per owner class. A row names a member, or a run of numbered members,
// and the field it fills; the field's type is the kind of node the member must be. The same
// table tells which members are still missing, so each name is written once:
//
//     const engine::MemberTable<Panel>& Panel::members() {
//         static constexpr engine::MemberRow<Panel> kRows[] = {
//             engine::member<&Panel::m_TitleLa>("m_TitleLa"),
//             engine::numbered<&Panel::m_Stars>("s_StarSp", 3),  // s_StarSp1 to s_StarSp3
//         };
//         static constexpr engine::MemberTable<Panel> kTable{kFile, kRows};
//         return kTable;
//     }
//     bool Panel::assignMember(Ref* target, std::string_view name, Node* node) {
//         return target == this && members().bind(*this, name, node);
//     }
//
// Fields hold their nodes by RefPtr (docs/architecture.md, "Bound members").

// Where a call was made, taken as a default argument: the caller's source file, function and
// line (the place std::source_location gives, which not every standard library here has).
struct CallSite {
    const char* file;
    const char* function;
    unsigned line;

    [[nodiscard]] static constexpr CallSite here(const char* file = __builtin_FILE(),
                                                 const char* function = __builtin_FUNCTION(),
                                                 unsigned line = __builtin_LINE()) {
        return {file, function, line};
    }
};

// Whether the owner needs a member to work (what MemberTable::allBound asks about).
enum class MemberNeed { Required, Optional };

template <typename Owner>
struct MemberRow {
    std::string_view name;  // the member's name, or the prefix of numbered members
    int count = 0;          // 0: the one member `name`; else `name`1 to `name``count`
    MemberNeed need = MemberNeed::Required;
    const std::type_info* kind = nullptr;  // the node type the field takes
    // Puts `node` into the field of member `number` (0 for a single member) when it is of the
    // kind, else empties the field; answers whether it was of the kind.
    bool (*bind)(Owner& owner, int number, Node* node) = nullptr;
    // Whether the field of member `number` holds a node.
    bool (*bound)(const Owner& owner, int number) = nullptr;
};

// The number of a numbered member ("n_AimSp3" is 3 of "n_AimSp"): when `member` is `prefix`
// followed by a number from 1 to `last` in at most as many digits as `last` has ("level007"
// is 7 of "level" up to 120), that number, else 0.
[[nodiscard]] int numberedMember(std::string_view member, std::string_view prefix, int last);

// The node bound to numbered member `number` (a key of `members`), or null.
template <typename T>
[[nodiscard]] T* numberedNode(const std::map<int, RefPtr<T>>& members, int number) {
    const auto found = members.find(number);
    return found == members.end() ? nullptr : found->second.get();
}

// The kind of node a type stands for in log lines: its name without the engine's namespace
// ("Sprite", "ToolBoxSp").
[[nodiscard]] std::string nodeKindName(const std::type_info& type);

// The assertion line of a member whose node is not of the field's kind: the member, the
// interface file, the kind expected and found, and the source file and function of `where`.
void logWrongMemberKind(std::string_view file, std::string_view member,
                        const std::type_info& expected, const Node* node, const CallSite& where);
// The error line of a required member that is not bound, and what follows from it.
void logMissingMember(std::string_view file, std::string_view member,
                      const std::type_info& expected, std::string_view consequence);

namespace member_detail {

template <typename Field>
struct FieldOf;
template <typename O, typename F>
struct FieldOf<F O::*> {
    using Owner = O;
    using Type = F;
};

template <typename Field>
struct NodeOf;
template <typename T>
struct NodeOf<RefPtr<T>> {
    using Type = T;
};
template <typename T>
struct NodeOf<std::map<int, RefPtr<T>>> {
    using Type = T;
};

// The class of a field pointer, and the node type its field (or map of fields) holds.
template <auto Field>
using OwnerOf = typename FieldOf<decltype(Field)>::Owner;
template <auto Field>
using NodeTypeOf = typename NodeOf<typename FieldOf<decltype(Field)>::Type>::Type;

template <typename T>
bool take(RefPtr<T>& field, Node* node) {
    field = RefPtr<T>(dynamic_cast<T*>(node));
    return field != nullptr;
}

// Record `number` of a map of records held by value or by pointer; it must exist.
template <typename Records>
auto& recordOf(Records& records, int number) {
    auto& element = records.at(number);
    if constexpr (std::is_pointer_v<std::remove_cvref_t<decltype(element)>> ||
                  requires { element.get(); }) {
        return *element;
    } else {
        return element;
    }
}

// The row functions of the three ways a field is found.
template <auto Field>
struct OneField {
    using Owner = OwnerOf<Field>;
    static bool bind(Owner& owner, int, Node* node) { return take(owner.*Field, node); }
    static bool bound(const Owner& owner, int) { return bool(owner.*Field); }
};

template <auto Fields>
struct FieldInMap {
    using Owner = OwnerOf<Fields>;
    static bool bind(Owner& owner, int number, Node* node) {
        return take((owner.*Fields)[number], node);
    }
    static bool bound(const Owner& owner, int number) {
        const auto found = (owner.*Fields).find(number);
        return found != (owner.*Fields).end() && bool(found->second);
    }
};

template <auto Records, auto Field>
struct FieldInRecord {
    using Owner = OwnerOf<Records>;
    static bool bind(Owner& owner, int number, Node* node) {
        return take(recordOf(owner.*Records, number).*Field, node);
    }
    static bool bound(const Owner& owner, int number) {
        return bool(recordOf(owner.*Records, number).*Field);
    }
};

}  // namespace member_detail

// The row of member `name`, bound to `Field` (a RefPtr<T> field of the owner): takes a T.
template <auto Field>
constexpr auto member(std::string_view name, MemberNeed need = MemberNeed::Required) {
    using Row = member_detail::OneField<Field>;
    return MemberRow<typename Row::Owner>{
        name, 0, need, &typeid(member_detail::NodeTypeOf<Field>), &Row::bind, &Row::bound};
}

// The row of members `prefix`1 to `prefix``count`, bound to the keys 1 to `count` of `Fields`
// (a std::map<int, RefPtr<T>> field of the owner): each takes a T.
template <auto Fields>
constexpr auto numbered(std::string_view prefix, int count,
                        MemberNeed need = MemberNeed::Required) {
    using Row = member_detail::FieldInMap<Fields>;
    return MemberRow<typename Row::Owner>{
        prefix, count, need, &typeid(member_detail::NodeTypeOf<Fields>), &Row::bind, &Row::bound};
}

// The same into records: member `prefix`N fills `Field` (a RefPtr<T> field of the record) of
// record N of `Records` (a map of the owner from 1 to `count` to records, held by value or by
// pointer; every one of them must exist).
template <auto Records, auto Field>
constexpr auto numbered(std::string_view prefix, int count,
                        MemberNeed need = MemberNeed::Required) {
    using Row = member_detail::FieldInRecord<Records, Field>;
    return MemberRow<typename Row::Owner>{
        prefix, count, need, &typeid(member_detail::NodeTypeOf<Field>), &Row::bind, &Row::bound};
}

// An owner class's members: the interface file they come from (for log lines) and the rows.
// The rows must outlive the table (a static array, as above).
template <typename Owner>
class MemberTable {
public:
    constexpr MemberTable(std::string_view file, std::span<const MemberRow<Owner>> rows)
        : m_file(file), m_rows(rows) {}

    // Binds `node` to the row that names `name`; answers whether one does (the member is
    // claimed). A node not of the row's kind leaves the field empty and writes the assertion
    // line (see logWrongMemberKind) naming `where`: by default the caller, the owner's
    // assignMember.
    bool bind(Owner& owner, std::string_view name, Node* node,
              const CallSite& where = CallSite::here()) const {
        for (const MemberRow<Owner>& row : m_rows) {
            const int number = row.count == 0 ? 0 : numberedMember(name, row.name, row.count);
            if (row.count == 0 ? name != row.name : number == 0) continue;
            if (!row.bind(owner, number, node))
                logWrongMemberKind(m_file, name, *row.kind, node, where);
            return true;
        }
        return false;
    }

    // Whether every required member holds a node.
    [[nodiscard]] bool allBound(const Owner& owner) const { return !findMissing(owner); }
    // The first required member in the table's order that holds no node ("n_AimSp3"), or "".
    [[nodiscard]] std::string firstMissing(const Owner& owner) const {
        const std::optional<Missing> missing = findMissing(owner);
        return missing ? missing->name() : std::string();
    }
    // allBound(), and when it is false one error line naming the file, the first missing
    // member, its kind and `consequence` (what the owner does without it).
    bool checkAllBound(const Owner& owner, std::string_view consequence) const {
        const std::optional<Missing> missing = findMissing(owner);
        if (missing) logMissingMember(m_file, missing->name(), *missing->row->kind, consequence);
        return !missing;
    }

    [[nodiscard]] std::string_view file() const { return m_file; }
    [[nodiscard]] std::span<const MemberRow<Owner>> rows() const { return m_rows; }

private:
    struct Missing {
        const MemberRow<Owner>* row;
        int number;
        [[nodiscard]] std::string name() const {
            std::string text(row->name);
            if (number != 0) text += std::to_string(number);
            return text;
        }
    };

    [[nodiscard]] std::optional<Missing> findMissing(const Owner& owner) const {
        for (const MemberRow<Owner>& row : m_rows) {
            if (row.need == MemberNeed::Optional) continue;
            if (row.count == 0 && !row.bound(owner, 0)) return Missing{&row, 0};
            for (int number = 1; number <= row.count; ++number) {
                if (!row.bound(owner, number)) return Missing{&row, number};
            }
        }
        return std::nullopt;
    }

    std::string_view m_file;
    std::span<const MemberRow<Owner>> m_rows;
};

}  // namespace engine
