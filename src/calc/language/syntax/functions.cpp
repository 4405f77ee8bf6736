/*
 * Describes operators and built-in functions as constant records, and builds the nodes that call
 * them. FindFunction gets a record for a name, and MakeCall hands the arguments to that record's
 * own factory, which makes the matching node. For most functions the parameter types come from the
 * C++ signature by template deduction, so checking and evaluating work from the same source. Nodes
 * refer to their record instead of copying it, so a record must outlive each tree that uses it.
 */
#include "calc/language/syntax/functions.h"

#include <cmath>
#include <cstddef>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "calc/language/builtins/arithmetic.h"
#include "calc/language/builtins/strings.h"
#include "foundation/app/app.h"
#include "foundation/app/dialogs.h"
#include "foundation/app/random.h"
#include "foundation/text/numbers.h"

namespace murvel::syntax {
namespace {

// A text that keeps doubling would fill the memory within a few dozen statements, in the check already.
constexpr std::size_t kMaxTextLength = 4 << 20;

// What all calls share: their arguments, and how those are checked.
class CallNode : public Expression {
public:
    explicit CallNode(FunctionCall call) : m_call(std::move(call)) {
        const auto& [first, second, third] = m_call.arguments;
        // The arguments are read from m_call, as the parameter has been moved from by now. A leaf
        // has height 0, so abs(abs(x)) has height 20, while a sum grows by only 1 for each
        // operator. Unused slots are null and add nothing.
        StandAbove(m_call.function.weight, first, second, third);
    }

    bool Check(Run& run) const override {
        const auto& [first, second, third] = m_call.arguments;
        // The arguments pass their own checks first, so a fault deep inside is reported where it
        // lies and the types are asked only of arguments that passed.
        return CheckAll(run, first, second, third) && CheckArgumentTypes(run);
    }

    void Declare(const Declaration& declaration) const override {
        const auto& [first, second, third] = m_call.arguments;
        DeclareAll(declaration, first, second, third);
    }

protected:
    const Expression& Argument(std::size_t index) const { return *m_call.arguments[index]; }

    virtual bool CheckArgumentTypes(Run& run) const {
        static constexpr std::string_view kOnlyArgument = "Argument of {} has wrong type";
        static constexpr std::string_view kNthArgument[] = {"First argument of {} has wrong type",
                                                            "Second argument of {} has wrong type",
                                                            "Third argument of {} has wrong type"};
        const std::span<const ValueType> parameters = m_call.function.parameters;
        // Runs over the declared parameters, not over the three slots. Argument dereferences its
        // slot, so a call must have been built with an expression for each parameter.
        for (std::size_t index = 0; index < parameters.size(); ++index) {
            if (!TypesCompatible(parameters[index], Argument(index).Type(run))) {
                // A single parameter gets no ordinal: "Argument of abs(x) has wrong type", but
                // "Second argument of max(x, y) has wrong type".
                return FailCheckAt(m_call.line, parameters.size() == 1 ? kOnlyArgument : kNthArgument[index],
                                   m_call.function.displayName);
            }
        }
        return true;
    }

private:
    FunctionCall m_call;
};

// Anything but plain double counts as a text, even const double& or int, so a function for the
// table must take and return its numbers as double.
template <class T>
constexpr ValueType kTypeOf = std::is_same_v<T, double> ? ValueType::Real : ValueType::String;

// The call of a C++ function whose parameters and result are reals or texts; they give the types of the call.
template <auto kCompute>
class Call;

// Takes the signature apart. For max, Result is double and Parameters are double, double, which
// makes kParameters {Real, Real}.
template <class Result, class... Parameters, Result (*kCompute)(Parameters...)>
class Call<kCompute> final : public CallNode {
public:
    // Static, because the span in the function's record points at this array for as long as the
    // program runs.
    static constexpr std::array<ValueType, sizeof...(Parameters)> kParameters = {kTypeOf<Parameters>...};

    using CallNode::CallNode;

    ValueType Type(Run&) const override { return kTypeOf<Result>; }
    void Evaluate(Run& run, CValue& value) const override { value.Assign(Value(run)); }

    double Real([[maybe_unused]] Run& run) const override {
        if constexpr (kGivesReal) {
            return Compute(run, std::index_sequence_for<Parameters...>());
        }
        // A call that gives a text has no real result; 0 comes back without the arguments being
        // evaluated.
        return 0;
    }

    CValue Value(Run& run) const override {
        using ResultValue = std::conditional_t<kGivesReal, CValueReal, CValueString>;
        return ResultValue(Compute(run, std::index_sequence_for<Parameters...>()));
    }

private:
    static constexpr bool kGivesReal = kTypeOf<Result> == ValueType::Real;

    // Fetches one argument in the form that the C++ parameter asks for, by value. The tuple in
    // Compute then owns the fetched texts until kCompute has returned, so a parameter may be a
    // mere view of one.
    template <class Parameter>
    auto Pass(Run& run, std::size_t index) const {
        if constexpr (kTypeOf<Parameter> == ValueType::Real) {
            return Argument(index).Real(run);
        } else {
            return Argument(index).Text(run);
        }
    }

    template <std::size_t... kIndex>
    Result Compute([[maybe_unused]] Run& run, std::index_sequence<kIndex...>) const {
        // Braces make the arguments draw their random numbers from left to right.
        return std::apply(kCompute, std::tuple{Pass<Parameters>(run, kIndex)...});
    }
};

// A random deviate from the generator of the context, drawn once the arguments have drawn theirs.
template <auto kDraw>
class Draw;

template <class... Parameters, double (*kDraw)(RandomGenerator&, Parameters...)>
class Draw<kDraw> final : public CallNode {
public:
    // The generator is left out, so checks and messages see only the arguments that a program
    // writes.
    static constexpr std::array<ValueType, sizeof...(Parameters)> kParameters = {kTypeOf<Parameters>...};

    using CallNode::CallNode;

    ValueType Type(Run&) const override { return ValueType::Real; }
    void Evaluate(Run& run, CValue& value) const override { value.Assign(Value(run)); }
    // Draws anew at each call. Evaluate and Value each come here exactly once, which keeps it at
    // one deviate per result.
    double Real(Run& run) const override { return Compute(run, std::index_sequence_for<Parameters...>()); }
    CValue Value(Run& run) const override { return CValueReal(Real(run)); }

private:
    template <std::size_t... kIndex>
    double Compute(Run& run, std::index_sequence<kIndex...>) const {
        // The arguments are complete before the generator is handed to kDraw. Another order would
        // give other numbers from the same generator state.
        const std::tuple<Parameters...> arguments{Argument(kIndex).Real(run)...};
        return std::apply([&run](auto... values) { return kDraw(run.context.Random(), values...); },
                          arguments);
    }
};

// Seconds on the clock of the context.
class GetTime final : public CallNode {
public:
    static constexpr std::array<ValueType, 0> kParameters = {};

    using CallNode::CallNode;

    ValueType Type(Run&) const override { return ValueType::Real; }
    void Evaluate(Run& run, CValue& value) const override { value.Assign(Value(run)); }
    double Real(Run& run) const override {
        // The cast comes before the division, so fractions survive: 1500 milliseconds give 1.5.
        return static_cast<double>(run.context.Now()) / kMillisecondsPerSecond;
    }
    CValue Value(Run& run) const override { return CValueReal(Real(run)); }
};

// Adds two numbers or joins two texts.
class Addition final : public CallNode {
public:
    static constexpr std::array kParameters = {ValueType::Real, ValueType::Real};

    using CallNode::CallNode;

    // The right side first: in a long sum it is the short one.
    ValueType Type(Run& run) const override {
        // One argument that is no text settles the matter, so in a + b + 1 the 1 is enough and the
        // left side is not walked.
        const bool texts =
            Argument(1).Type(run) == ValueType::String && Argument(0).Type(run) == ValueType::String;
        return texts ? ValueType::String : ValueType::Real;
    }

    void Evaluate(Run& run, CValue& value) const override { value.Assign(Value(run)); }

    double Real(Run& run) const override {
        // The named variable fixes the order. C++ does not say which side of a + is evaluated
        // first, and both sides may draw random numbers.
        const double left = Argument(0).Real(run);
        return left + Argument(1).Real(run);
    }

    CValue Value(Run& run) const override {
        if (Type(run) == ValueType::Real) {
            return CValueReal(Real(run));
        }
        return CValueString(Join(run));
    }

private:
    // Two texts pass at once. Every other pair must satisfy the inherited check against two reals,
    // which also words the message.
    bool CheckArgumentTypes(Run& run) const override {
        return Type(run) == ValueType::String || CallNode::CheckArgumentTypes(run);
    }

    std::string Join(Run& run) const {
        std::string text = Argument(0).Text(run);
        const std::string tail = Argument(1).Text(run);
        // The limit is 4 << 20 = 4,194,304 bytes for the joined text, and a text of exactly that
        // size is still made. Beyond it the tail is dropped and the left text is returned as it
        // was.
        if (text.size() + tail.size() <= kMaxTextLength) {
            // The flag lives in the Run, so a loop that keeps hitting the limit shows the message
            // once per run, not once per pass.
            text += tail;
        } else if (!std::exchange(run.textWasTooLong, true)) {
            ShowMessage("Please inform the Experimenter: ERROR in addition: the text is too long");
        }
        return text;
    }
};

// The lambda captures nothing and so converts to the plain function pointer that the record holds.
// NodeType must offer a static kParameters and a constructor from a FunctionCall.
template <class NodeType>
constexpr Function Describe(std::string_view displayName, int weight) {
    return {displayName, NodeType::kParameters, weight,
            [](FunctionCall call) -> ExpressionPtr { return std::make_unique<NodeType>(std::move(call)); }};
}

// Operators weigh 1 and functions 10, so under a limit of 5000 a chain may hold 5000 operators but
// only 500 calls nested in each other.
template <auto kCompute>
constexpr Function Operator(std::string_view displayName) {
    return Describe<Call<kCompute>>(displayName, kOperatorWeight);
}

template <auto kCompute>
constexpr Function Builtin(std::string_view displayName) {
    return Describe<Call<kCompute>>(displayName, kNestingWeight);
}

template <auto kDraw>
constexpr Function Deviate(std::string_view displayName) {
    return Describe<Draw<kDraw>>(displayName, kNestingWeight);
}

// The unary plus turns each lambda into a function pointer, the form that the specialisations of
// Call and Draw match.
constexpr auto kUniform = +[](RandomGenerator& random) { return random.Uniform(); };
constexpr auto kGauss = +[](RandomGenerator& random) { return random.Gauss(); };
constexpr auto kPi = +[] { return std::numbers::pi; };
constexpr auto kAbs = +[](double x) { return x > 0 ? x : -x; };
constexpr auto kAtan = +[](double x) { return std::atan(x); };
constexpr auto kCos = +[](double x) { return std::cos(x); };
constexpr auto kExp = +[](double x) { return std::exp(x); };
// Arguments outside the domain raise no error: the logarithm of 0 is minus infinity, that of a
// negative number NaN.
constexpr auto kLn = +[](double x) { return std::log(x); };
constexpr auto kLog = +[](double x) { return std::log10(x); };
constexpr auto kSin = +[](double x) { return std::sin(x); };
constexpr auto kSqrt = +[](double x) { return std::sqrt(x); };
// Comparing with NaN is false, so when either argument is NaN, max returns y and min returns x.
constexpr auto kMax = +[](double x, double y) { return x > y ? x : y; };
constexpr auto kMin = +[](double x, double y) { return x > y ? y : x; };
// The result has the sign of x: mod(-7, 3) is -1. A y of 0 gives NaN.
constexpr auto kMod = +[](double x, double y) { return std::fmod(x, y); };
constexpr auto kSubtract = +[](double x, double y) { return x - y; };
constexpr auto kMultiply = +[](double x, double y) { return x * y; };
// A zero divisor is not refused; in IEEE arithmetic 1 / 0 gives infinity and 0 / 0 gives NaN.
constexpr auto kDivide = +[](double x, double y) { return x / y; };

// Each display name must be the bare function name directly followed by "(", since FindFunction
// matches on that. The operators stay outside the table, so a program cannot call them by name.
constexpr Function kFunctions[] = {
    Builtin<kPi>("pi()"),
    Describe<GetTime>("gettime()", kNestingWeight),
    Deviate<kUniform>("random()"),
    Deviate<kGauss>("randomgauss()"),
    Deviate<builtins::RandomPoisson>("randompoisson(x)"),

    Builtin<kAbs>("abs(x)"),
    Builtin<kAtan>("atan(x)"),
    Builtin<kCos>("cos(x)"),
    Builtin<kExp>("exp(x)"),
    Builtin<kLn>("ln(x)"),
    Builtin<kLog>("log(x)"),
    Builtin<kSin>("sin(x)"),
    Builtin<kSqrt>("sqrt(x)"),
    Builtin<kMax>("max(x, y)"),
    Builtin<kMin>("min(x, y)"),
    Builtin<kMod>("mod(x, y)"),
    Builtin<builtins::Power>("power(x, y)"),
    Builtin<RoundToStep>("round(x, y)"),
    Builtin<FloorToStep>("rounddown(x, y)"),
    Builtin<CeilToStep>("roundup(x, y)"),
    Builtin<FormatRoundedToStep>("format(x, y)"),

    Builtin<builtins::Length>("len(str)"),
    Builtin<builtins::Upper>("upper(str)"),
    Builtin<builtins::Lower>("lower(str)"),
    Builtin<builtins::Trimmed>("trim(str)"),
    Builtin<builtins::Code>("code(str)"),
    Builtin<builtins::Character>("char(str)"),
    Builtin<builtins::Middle>("mid(str, start, len)"),
    Builtin<builtins::Position>("pos(str, substr, start)"),
};

}  // namespace

// With constinit the records are ready before any dynamic initialisation runs, so static objects
// elsewhere may use them.
constinit const Function kAddition = Describe<Addition>("addition", kOperatorWeight);
constinit const Function kSubtraction = Operator<kSubtract>("subtraction");
constinit const Function kMultiplication = Operator<kMultiply>("multiplication");
constinit const Function kDivision = Operator<kDivide>("division");

const Function* FindFunction(std::string_view name) {
    for (const Function& function : kFunctions) {
        // The parenthesis makes the prefix match exact: "round" fits "round(x, y)" but not
        // "rounddown(x, y)", where a "d" follows. The order of the table therefore does not
        // matter.
        if (function.displayName.starts_with(name) && function.displayName[name.size()] == '(') {
            return &function;
        }
    }
    return nullptr;
}

// The caller must supply as many arguments as the function has parameters, from the first on.
// Throws TreeTooDeep when the call would stand too high.
ExpressionPtr MakeCall(int line, const Function& function, ExpressionPtr first, ExpressionPtr second,
                       ExpressionPtr third) {
    return function.makeNode({line, function, {std::move(first), std::move(second), std::move(third)}});
}

}  // namespace murvel::syntax
