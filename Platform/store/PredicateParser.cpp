/*
 * Turns predicate format text and its arguments into a Predicate in two passes. The Lexer first
 * cuts the whole text into tokens closed by an End token; the Parser then descends through them by
 * precedence, from OR to AND to NOT to a single comparison, and builds nodes on the way back up.
 * One index moves forward over the tokens and another over the arguments, so arguments are used in
 * the order of their specifiers. A failure stops the work and carries its byte position, which
 * parse() puts into the one error the caller sees.
 */
#include "store/PredicateParser.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "store/StoreError.h"

namespace store {

namespace {

enum class TokenType { End, Identifier, Keyword, AtIdentifier, Variable, Number, String, Format, Symbol };

struct Token {
    TokenType type = TokenType::End;
    std::string text;  // identifier, upper-cased keyword, number text, string contents, symbol, format conversion
    // Byte offset of the token's first character in the format, which for strings, specifiers and
    // escaped keys is the quote, '%' or '#'.
    size_t position = 0;
};

// Words the lexer matches in any letter case, so entries must be upper-case. To start a key path
// with a key of one of these names, the format needs a '#' before it. MATCHES is listed so that
// the parser can name it in its error.
const char* const kKeywords[] = {"AND", "OR", "NOT", "IN", "LIKE", "CONTAINS", "BEGINSWITH", "ENDSWITH", "BETWEEN",
                                 "MATCHES", "TRUEPREDICATE", "FALSEPREDICATE", "YES", "NO", "TRUE", "FALSE", "NULL",
                                 "NIL", "SELF", "SUBQUERY", "ANY", "ALL", "NONE", "SOME"};

// A failure inside the parser: the reason, with its position in the user info.
constexpr const char* kPositionKey = "position";

// parse() reads the position back from the error of either pass, so failures in here have to be
// built with this function.
core::Error failure(size_t position, const std::string& reason) {
    return core::Error::make(StoreError::kDomain, StoreError::kPredicateFormat, reason,
                             {{kPositionKey, core::Value(static_cast<long long>(position))}});
}

template <class T>
using Parsed = core::Result<T>;

class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    // The End token is stored too, so the list is never empty and the parser can look at its
    // current token without a bounds check.
    Parsed<std::vector<Token>> tokens() {
        std::vector<Token> result;
        for (;;) {
            SOLVRA_TRY_ASSIGN(Token token, next());
            bool end = token.type == TokenType::End;
            result.push_back(std::move(token));
            if (end) return result;
        }
    }

private:
    core::Error fail(const std::string& reason) const { return failure(pos_, reason); }

    char peek(size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }

    // Bytes from 0x80 up count as letters, so a key in UTF-8 stays whole without being decoded.
    // The casts are needed because isalpha() is undefined for negative char values.
    static bool identifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80; }
    static bool identifierPart(char c) { return identifierStart(c) || std::isdigit(static_cast<unsigned char>(c)); }

    std::string identifier() {
        size_t start = pos_;
        while (pos_ < text_.size() && identifierPart(text_[pos_])) ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

    Parsed<Token> next() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        Token token;
        token.position = pos_;
        if (pos_ >= text_.size()) return token;
        char c = peek();
        if (identifierStart(c)) {
            token.text = identifier();
            std::string upper;
            // The upper-case copy serves only the keyword test: `and` becomes the keyword "AND",
            // while a plain key keeps its own spelling.
            for (char ch : token.text) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            token.type = TokenType::Identifier;
            for (const char* keyword : kKeywords)
                if (upper == keyword) {
                    token.type = TokenType::Keyword;
                    token.text = upper;
                }
            return token;
        }
        if (c == '#' && identifierStart(peek(1))) {  // an escaped key that would be a keyword
            // The '#' is left out of the text and the keyword test is passed over: `#in` is the
            // key "in".
            ++pos_;
            token.type = TokenType::Identifier;
            token.text = identifier();
            return token;
        }
        if ((c == '@' || c == '$') && identifierStart(peek(1))) {
            ++pos_;
            token.type = c == '@' ? TokenType::AtIdentifier : TokenType::Variable;
            // The '@' stays in the text and the '$' does not: `@count` gives "@count", `$x` gives
            // "x".
            token.text = (c == '@' ? "@" : "") + identifier();
            return token;
        }
        // A dot starts a number only in front of a digit, as in `.5`; in `a.b` it becomes the
        // symbol that parseExpression() looks for.
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && std::isdigit(static_cast<unsigned char>(peek(1))))) return number();
        // Quoted text is taken before specifiers are looked for, so '%@' within quotes is plain
        // text and uses up no argument.
        if (c == '\'' || c == '"') return string();
        if (c == '%') return format();
        // The first match wins, so two-character symbols must stay ahead of their one-character
        // beginnings; with "=" first, `==` would come out as two tokens.
        static const char* const kSymbols[] = {"==", "!=", "<>", "<=", "=<", ">=", "=>", "&&", "||",
                                               "=", "<", ">", "!", "(", ")", "{", "}", ",", ".", "[", "]", "-"};
        for (const char* symbol : kSymbols) {
            if (text_.substr(pos_).rfind(symbol, 0) == 0) {
                token.type = TokenType::Symbol;
                token.text = symbol;
                pos_ += token.text.size();
                return token;
            }
        }
        return fail(std::string("unexpected character '") + c + "'");
    }

    // Takes in no leading sign, since '-' is a symbol of its own, and keeps the digits as text for
    // numberValue() to convert.
    Parsed<Token> number() {
        Token token;
        token.type = TokenType::Number;
        token.position = pos_;
        size_t start = pos_;
        if (peek() == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
            pos_ += 2;
            while (std::isxdigit(static_cast<unsigned char>(peek()))) ++pos_;
            if (pos_ == start + 2) return fail("a hexadecimal number has no digits");
        } else {
            while (std::isdigit(static_cast<unsigned char>(peek()))) ++pos_;
            if (peek() == '.' && std::isdigit(static_cast<unsigned char>(peek(1)))) {
                ++pos_;
                while (std::isdigit(static_cast<unsigned char>(peek()))) ++pos_;
            }
            if ((peek() == 'e' || peek() == 'E') &&
                (std::isdigit(static_cast<unsigned char>(peek(1))) ||
                 ((peek(1) == '-' || peek(1) == '+') && std::isdigit(static_cast<unsigned char>(peek(2)))))) {
                // Skips the 'e' and the character after it, a sign or the first digit; the loop
                // reads what is left, 12 in `1e-12`.
                pos_ += 2;
                while (std::isdigit(static_cast<unsigned char>(peek()))) ++pos_;
            }
        }
        // Refuses `12abc` or `2e` as a whole instead of splitting it into a number and a key.
        if (identifierPart(peek())) return fail("a number runs into letters");
        token.text = std::string(text_.substr(start, pos_ - start));
        return token;
    }

    Parsed<Token> string() {
        Token token;
        token.type = TokenType::String;
        token.position = pos_;
        char quote = text_[pos_++];
        for (;;) {
            if (pos_ >= text_.size()) return fail("a quoted string is not closed");
            char c = text_[pos_++];
            if (c == quote) return token;
            if (c != '\\') {
                token.text += c;
                continue;
            }
            if (pos_ >= text_.size()) return fail("a quoted string ends in a backslash");
            char escaped = text_[pos_++];
            switch (escaped) {
                case 'n': token.text += '\n'; break;
                case 't': token.text += '\t'; break;
                case 'r': token.text += '\r'; break;
                case '0': token.text += '\0'; break;
                // Any other escaped character stands for itself, which covers both quotes and the
                // backslash.
                default: token.text += escaped; break;
            }
        }
    }

    Parsed<Token> format() {
        Token token;
        token.type = TokenType::Format;
        token.position = pos_++;
        // Length modifiers are read only for the check below and the error text; `%lld` yields the
        // same token as `%d`, because an argument carries its own type.
        std::string length;
        while (std::string_view("hlqLzjt").find(peek()) != std::string_view::npos && peek() != '\0') length += text_[pos_++];
        char conversion = peek();
        if (conversion == '\0') return fail("a format specifier is not complete");
        ++pos_;
        if (conversion == '@' || conversion == 'K') {
            if (!length.empty()) return fail("%@ and %K take no length modifier");
        } else if (std::string_view("diufFgGeEcxXo").find(conversion) == std::string_view::npos) {
            return fail(std::string("unknown format specifier %") + length + conversion);
        }
        token.text = std::string(1, conversion);
        return token;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

class Parser {
public:
    Parser(std::vector<Token> tokens, std::vector<core::Value> arguments, std::string_view format)
        : format_(format), tokens_(std::move(tokens)), arguments_(std::move(arguments)) {}

    Parsed<Predicate> parseAll() {
        SOLVRA_TRY_ASSIGN(Predicate predicate, parsePredicate());
        // Text left over, as in `a == 1 b`, or an unused argument is an error, so neither is
        // dropped in silence.
        if (current().type != TokenType::End) return fail("unexpected '" + current().text + "' after the predicate");
        if (argument_ < arguments_.size()) return fail("more arguments than format specifiers");
        return predicate;
    }

private:
    // parsePredicate(), parseNot() and parseExpression() each use a level, which bounds the
    // recursion and so the stack. A pair of parentheses around a predicate costs two levels: `a ==
    // 1` reaches 3, and 48 pairs around it reach 99, while a 49th is refused.
    static constexpr int kMaxDepth = 100;

    // Counts one level of nesting while it lives; enter() refuses levels past the limit.
    class DepthGuard {
    public:
        explicit DepthGuard(Parser& parser) : parser_(parser) { ++parser_.depth_; }
        ~DepthGuard() { --parser_.depth_; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;
        core::Result<void> enter() const {
            if (parser_.depth_ > kMaxDepth) return parser_.fail("the predicate is nested too deeply");
            return {};
        }

    private:
        Parser& parser_;
    };

    core::Error fail(const std::string& reason) const { return failure(current().position, reason); }

    // No bounds check: index_ is advanced only past a token already found to be something other
    // than End, so End is the last one it can reach. New code that moves index_ has to keep to
    // this.
    const Token& current() const { return tokens_[index_]; }
    const Token& peekToken(size_t ahead) const { return tokens_[std::min(index_ + ahead, tokens_.size() - 1)]; }
    bool isSymbol(const char* symbol) const { return current().type == TokenType::Symbol && current().text == symbol; }
    bool isKeyword(const char* keyword) const { return current().type == TokenType::Keyword && current().text == keyword; }
    static bool isSymbol(const Token& token, const char* symbol) {
        return token.type == TokenType::Symbol && token.text == symbol;
    }
    static bool isKeyword(const Token& token, const char* keyword) {
        return token.type == TokenType::Keyword && token.text == keyword;
    }
    core::Result<void> expectSymbol(const char* symbol) {
        if (!isSymbol(symbol)) return fail(std::string("expected '") + symbol + "'");
        ++index_;
        return {};
    }

    Parsed<Predicate> parsePredicate() {
        DepthGuard guard(*this);
        SOLVRA_TRY(guard.enter());
        SOLVRA_TRY_ASSIGN(Predicate first, parseAnd());
        std::vector<Predicate> terms{std::move(first)};
        // OR binds loosest: `p OR q AND r` becomes Or(p, And(q, r)). Terms of one level share a
        // flat node, and a single term is handed on without a wrapper.
        while (isKeyword("OR") || isSymbol("||")) {
            ++index_;
            SOLVRA_TRY_ASSIGN(Predicate term, parseAnd());
            terms.push_back(std::move(term));
        }
        return terms.size() == 1 ? terms.front() : Predicate::orPredicate(std::move(terms));
    }

    Parsed<Predicate> parseAnd() {
        SOLVRA_TRY_ASSIGN(Predicate first, parseNot());
        std::vector<Predicate> terms{std::move(first)};
        // Each term comes from parseNot(), so NOT takes only the term next to it: `NOT p AND q` is
        // And(Not(p), q).
        while (isKeyword("AND") || isSymbol("&&")) {
            ++index_;
            SOLVRA_TRY_ASSIGN(Predicate term, parseNot());
            terms.push_back(std::move(term));
        }
        return terms.size() == 1 ? terms.front() : Predicate::andPredicate(std::move(terms));
    }

    Parsed<Predicate> parseNot() {
        DepthGuard guard(*this);
        SOLVRA_TRY(guard.enter());
        if (isKeyword("NOT") || isSymbol("!")) {
            ++index_;
            SOLVRA_TRY_ASSIGN(Predicate negated, parseNot());
            return Predicate::notPredicate(std::move(negated));
        }
        return parsePrimaryPredicate();
    }

    // Whether the "(" at the current token opens a parenthesised predicate rather than the
    // left side of a comparison: its ")" is followed by what may follow a predicate.
    bool opensPredicate() const {
        // In `(a == 1) AND b == 2` the matching ")" is followed by AND, so the parenthesis opens a
        // predicate; in `(a) == 1` it is followed by "==", so it belongs to an expression. This
        // only reads ahead: index_ stays where it is.
        size_t depth = 0;
        for (size_t at = index_; at < tokens_.size(); ++at) {
            const Token& token = tokens_[at];
            if (token.type == TokenType::End) return true;  // unclosed: report the missing ")"
            if (isSymbol(token, "(")) ++depth;
            if (isSymbol(token, ")") && --depth == 0) {
                const Token& next = tokens_[std::min(at + 1, tokens_.size() - 1)];
                return next.type == TokenType::End || isKeyword(next, "AND") || isKeyword(next, "OR") ||
                       isSymbol(next, "&&") || isSymbol(next, "||") || isSymbol(next, ")") || isSymbol(next, ",");
            }
        }
        return true;
    }

    Parsed<Predicate> parsePrimaryPredicate() {
        if (isKeyword("TRUEPREDICATE")) {
            ++index_;
            return Predicate::truePredicate();
        }
        if (isKeyword("FALSEPREDICATE")) {
            ++index_;
            return Predicate::falsePredicate();
        }
        if (isSymbol("(") && opensPredicate()) {
            ++index_;
            SOLVRA_TRY_ASSIGN(Predicate inner, parsePredicate());
            SOLVRA_TRY(expectSymbol(")"));
            return inner;
        }
        return parseComparison();
    }

    Parsed<Predicate> parseComparison() {
        Predicate::Modifier modifier = Predicate::Modifier::Direct;
        if (isKeyword("ANY") || isKeyword("SOME")) modifier = Predicate::Modifier::Any;
        else if (isKeyword("ALL")) modifier = Predicate::Modifier::All;
        else if (isKeyword("NONE")) modifier = Predicate::Modifier::None;
        if (modifier != Predicate::Modifier::Direct) ++index_;

        SOLVRA_TRY_ASSIGN(auto lhs, parseExpression());
        bool negate = false;
        SOLVRA_TRY_ASSIGN(Predicate::Operator op, parseOperator(&negate));
        SOLVRA_TRY_ASSIGN(StringOptions options, parseOptions());
        SOLVRA_TRY_ASSIGN(auto rhs, parseExpression());
        Predicate comparison = Predicate::comparison(std::move(lhs), op, std::move(rhs), options, modifier);
        // NOT in front of the operator wraps the finished comparison, its modifier included: `a
        // NOT IN {1, 2}` becomes Not(a IN {1, 2}).
        return negate ? Predicate::notPredicate(comparison) : comparison;
    }

    Parsed<Predicate::Operator> parseOperator(bool* negate) {
        using Op = Predicate::Operator;
        const Token& token = current();
        if (token.type == TokenType::Symbol) {
            static const std::pair<const char*, Op> kSymbols[] = {
                {"==", Op::Equal}, {"=", Op::Equal}, {"!=", Op::NotEqual}, {"<>", Op::NotEqual}, {"<", Op::Less},
                {"<=", Op::LessOrEqual}, {"=<", Op::LessOrEqual}, {">", Op::Greater}, {">=", Op::GreaterOrEqual},
                {"=>", Op::GreaterOrEqual}};
            for (const auto& [text, op] : kSymbols)
                if (token.text == text) {
                    ++index_;
                    return op;
                }
        }
        if (token.type == TokenType::Keyword) {
            static const std::pair<const char*, Op> kWords[] = {
                {"CONTAINS", Op::Contains}, {"BEGINSWITH", Op::BeginsWith}, {"ENDSWITH", Op::EndsWith},
                {"LIKE", Op::Like}, {"IN", Op::In}, {"BETWEEN", Op::Between}};
            for (const auto& [text, op] : kWords)
                if (token.text == text) {
                    ++index_;
                    return op;
                }
            if (token.text == "MATCHES") return fail("MATCHES is not supported");
            // `NOT IN` has no operator of its own: the NOT is passed back through `negate` and the
            // next word is read as the operator.
            if (token.text == "NOT" && peekToken(1).type == TokenType::Keyword) {
                ++index_;
                *negate = true;
                return parseOperator(negate);
            }
        }
        return fail(token.type == TokenType::End ? "expected a comparison operator at the end" : "expected a comparison operator");
    }

    Parsed<StringOptions> parseOptions() {
        StringOptions options;
        if (!isSymbol("[")) return options;
        ++index_;
        // The letters between the brackets arrive as one word. Keywords are let through so that
        // the loop can name the letter it does not know: `[no]` fails on 'O'.
        if (current().type != TokenType::Identifier && current().type != TokenType::Keyword)
            return fail("expected options like [cd]");
        for (char c : current().text) {
            char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (lower == 'c') options.caseInsensitive = true;
            else if (lower == 'd') options.diacriticInsensitive = true;
            else if (lower != 'n' && lower != 'l') return fail(std::string("unknown comparison option '") + c + "'");
        }
        ++index_;
        SOLVRA_TRY(expectSymbol("]"));
        return options;
    }

    using ExpressionPointer = std::shared_ptr<const Expression>;

    Parsed<ExpressionPointer> parseExpression() {
        DepthGuard guard(*this);
        SOLVRA_TRY(guard.enter());
        SOLVRA_TRY_ASSIGN(auto base, parsePrimaryExpression());
        std::vector<std::string> components;
        // A key path and the keys after it are joined into a single path, so `a.b.c` is one node
        // with three components, and so is a %K argument "a.b" followed by `.c`. The components
        // have to be copied before `base` is replaced. Another base, such as $x in `$x.name`, is
        // kept and the path starts from it.
        if (base->kind() == Expression::Kind::KeyPath) {
            components = base->components();
            base = base->base();
        }
        while (isSymbol(".")) {
            ++index_;
            const Token& token = current();
            if (token.type == TokenType::Identifier || token.type == TokenType::AtIdentifier) components.push_back(token.text);
            else if (token.type == TokenType::Keyword && token.text != "SELF") components.push_back(token.text);
            else return fail("expected a key after '.'");
            // A keyword after a dot is a key: keep its spelling from the format.
            if (token.type == TokenType::Keyword) components.back() = originalText(token);
            ++index_;
        }
        if (components.empty()) return base;
        return Expression::keyPath(std::move(base), std::move(components));
    }

    // Works because upper-casing goes byte by byte: the keyword has the length of the word in the
    // format, which starts at its position.
    std::string originalText(const Token& token) const {
        return std::string(format_.substr(token.position, token.text.size()));
    }

    Parsed<ExpressionPointer> parsePrimaryExpression() {
        const Token token = current();
        switch (token.type) {
            case TokenType::Number:
                ++index_;
                return numberConstant(token.text, false);
            case TokenType::String:
                ++index_;
                return Expression::constant(token.text);
            case TokenType::Identifier:
                ++index_;
                return Expression::keyPath(nullptr, {token.text});
            case TokenType::AtIdentifier:
                ++index_;
                return Expression::keyPath(nullptr, {token.text});
            case TokenType::Variable:
                ++index_;
                return Expression::variable(token.text);
            case TokenType::Format:
                ++index_;
                return formatArgument(token);
            case TokenType::Keyword:
                return keywordExpression(token);
            case TokenType::Symbol:
                // The sign is joined to its number here; a '-' in front of something else falls
                // through to the error, as there is no arithmetic.
                if (token.text == "-" && peekToken(1).type == TokenType::Number) {
                    index_ += 2;
                    return numberConstant(tokens_[index_ - 1].text, true);
                }
                if (token.text == "(") {
                    ++index_;
                    SOLVRA_TRY_ASSIGN(auto inner, parseExpression());
                    SOLVRA_TRY(expectSymbol(")"));
                    return inner;
                }
                if (token.text == "{") return aggregateExpression();
                break;
            case TokenType::End:
                return fail("expected an expression at the end");
        }
        return fail("expected an expression");
    }

    Parsed<ExpressionPointer> keywordExpression(const Token& token) {
        const std::string& word = token.text;
        if (word == "YES" || word == "TRUE" || word == "NO" || word == "FALSE") {
            ++index_;
            return Expression::constant(word == "YES" || word == "TRUE");
        }
        if (word == "NULL" || word == "NIL") {
            ++index_;
            return Expression::constant(core::Value());
        }
        if (word == "SELF") {
            ++index_;
            return Expression::evaluatedObject();
        }
        // The variable is not a general expression, so its token is checked directly. The inner
        // predicate goes through parsePredicate() again, so nested subqueries count towards the
        // same depth limit.
        if (word == "SUBQUERY") {
            ++index_;
            SOLVRA_TRY(expectSymbol("("));
            SOLVRA_TRY_ASSIGN(auto collection, parseExpression());
            SOLVRA_TRY(expectSymbol(","));
            if (current().type != TokenType::Variable) return fail("SUBQUERY needs a $variable as its second part");
            std::string variable = current().text;
            ++index_;
            SOLVRA_TRY(expectSymbol(","));
            SOLVRA_TRY_ASSIGN(Predicate inner, parsePredicate());
            auto predicate = std::make_shared<const Predicate>(std::move(inner));
            SOLVRA_TRY(expectSymbol(")"));
            return Expression::subquery(std::move(collection), std::move(variable), std::move(predicate));
        }
        return fail("unexpected keyword " + word);
    }

    Parsed<ExpressionPointer> aggregateExpression() {
        SOLVRA_TRY(expectSymbol("{"));
        std::vector<ExpressionPointer> items;
        // `{}` is an empty collection, while `{1,}` fails because an expression must follow each
        // comma.
        if (!isSymbol("}")) {
            SOLVRA_TRY_ASSIGN(auto first, parseExpression());
            items.push_back(std::move(first));
            while (isSymbol(",")) {
                ++index_;
                SOLVRA_TRY_ASSIGN(auto item, parseExpression());
                items.push_back(std::move(item));
            }
        }
        SOLVRA_TRY(expectSymbol("}"));
        return Expression::aggregate(std::move(items));
    }

    Parsed<ExpressionPointer> numberConstant(const std::string& text, bool negative) {
        SOLVRA_TRY_ASSIGN(core::Value value, numberValue(text, negative));
        return Expression::constant(std::move(value));
    }

    // Tries hexadecimal, a 64-bit integer, a decimal and last a double. Hexadecimal goes before
    // the search for ".eE", as its digits may include an 'e', as in 0x1E.
    Parsed<core::Value> numberValue(const std::string& text, bool negative) {
        std::string signedText = (negative ? "-" : "") + text;
        if (text.size() > 2 && (text[1] == 'x' || text[1] == 'X')) {
            errno = 0;
            unsigned long long value = std::strtoull(text.c_str() + 2, nullptr, 16);
            // The magnitude may not exceed the largest signed 64-bit value, so the cast keeps it
            // and the negation cannot overflow.
            if (errno == ERANGE || value > 0x7fffffffffffffffULL) return fail("the number " + text + " is too large");
            auto magnitude = static_cast<long long>(value);
            return core::Value(negative ? -magnitude : magnitude);
        }
        if (text.find_first_of(".eE") == std::string::npos) {
            // strtoll() sets errno on overflow but does not clear it on success, so an old ERANGE
            // would be taken for this call's.
            errno = 0;
            // The sign is part of the text because -9223372036854775808 fits only with it, and
            // base 10 makes `010` ten. A value out of range, such as 9223372036854775808, goes on
            // to the decimal.
            long long value = std::strtoll(signedText.c_str(), nullptr, 10);
            if (errno != ERANGE) return core::Value(value);
        }
        // Fractions and integers beyond 64 bits are kept as decimals: no digit is lost.
        if (auto decimal = core::Decimal::fromString(signedText)) return core::Value(*decimal);
        return core::Value(std::strtod(signedText.c_str(), nullptr));
    }

    // Hands the arguments out in order, one for each specifier. The pointer leads into arguments_,
    // which is not changed after construction, so it stays valid while the parser lives.
    Parsed<const core::Value*> takeArgument(const Token& token) {
        if (argument_ >= arguments_.size()) return fail("too few arguments for the format specifiers (missing %" + token.text + ")");
        return &arguments_[argument_++];
    }

    Parsed<ExpressionPointer> formatArgument(const Token& token) {
        SOLVRA_TRY_ASSIGN(const core::Value* taken, takeArgument(token));
        const core::Value& argument = *taken;
        char conversion = token.text[0];
        // The argument becomes a constant whatever it holds: a string "a == 1" is compared as text
        // and never parsed.
        if (conversion == '@') return Expression::constant(argument);
        if (conversion == 'K') {
            const std::string* key = argument.asString();
            if (!key || key->empty()) return fail("the argument for %K is not a key path");
            std::vector<std::string> components;
            // Splits at the dots: "user.name" gives user and name, with the last piece added after
            // the loop. "a..b", ".a" and "a." leave an empty piece and are refused.
            size_t start = 0;
            for (size_t dot; (dot = key->find('.', start)) != std::string::npos; start = dot + 1)
                components.push_back(key->substr(start, dot - start));
            components.push_back(key->substr(start));
            for (const auto& component : components)
                if (component.empty()) return fail("the argument for %K is not a key path");
            return Expression::keyPath(nullptr, std::move(components));
        }
        if (!ValueComparison::isNumber(argument)) return fail(std::string("the argument for %") + conversion + " is not a number");
        if (std::string_view("diucxXo").find(conversion) != std::string_view::npos) {
            // The integer form is asked for first, since going through double could lose digits of
            // a large 64-bit value. The cast on the next line drops the fraction of a real that
            // has no integer form.
            if (auto integer = argument.asInt64()) return Expression::constant(static_cast<long long>(*integer));
            if (auto real = argument.asDouble()) return Expression::constant(static_cast<long long>(*real));
            return fail(std::string("the argument for %") + conversion + " is not an integer");
        }
        if (auto real = argument.asDouble()) return Expression::constant(*real);
        return fail(std::string("the argument for %") + conversion + " is not a number");
    }

    // Views the caller's text, so a parser must not outlive it; only originalText() reads it.
    std::string_view format_;
    std::vector<Token> tokens_;
    std::vector<core::Value> arguments_;
    size_t index_ = 0;
    size_t argument_ = 0;
    int depth_ = 0;
};

}  // namespace

core::Result<Predicate> PredicateParser::parse(std::string_view format, std::vector<core::Value> arguments) {
    // The lambda gives the TRY macros a place to return to, so failures of both passes arrive in
    // `parsed` and are turned into one error below. The text is cut up in full first, so a lexical
    // error is reported ahead of a grammar or argument error that stands earlier in the format.
    auto parsed = [&]() -> Parsed<Predicate> {
        SOLVRA_TRY_ASSIGN(auto tokens, Lexer(format).tokens());
        return Parser(std::move(tokens), std::move(arguments), format).parseAll();
    }();
    if (parsed) return parsed;
    const core::Error& reason = parsed.error();
    // For `a =` the End token sits at offset 3, so the reason reads "expected an expression at the
    // end at position 3".
    const auto position = reason.userInfo().at(kPositionKey).asInt64().value_or(0);
    return StoreError::make(StoreError::kPredicateFormat, "Unable to parse the format string \"" + std::string(format) + "\"",
                            reason.localizedDescription() + " at position " + std::to_string(position));
}

}  // namespace store
