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
    size_t position = 0;
};

const char* const kKeywords[] = {"AND", "OR", "NOT", "IN", "LIKE", "CONTAINS", "BEGINSWITH", "ENDSWITH", "BETWEEN",
                                 "MATCHES", "TRUEPREDICATE", "FALSEPREDICATE", "YES", "NO", "TRUE", "FALSE", "NULL",
                                 "NIL", "SELF", "SUBQUERY", "ANY", "ALL", "NONE", "SOME"};

struct ParseFailure {
    size_t position;
    std::string reason;
};

class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    std::vector<Token> tokens() {
        std::vector<Token> result;
        for (;;) {
            Token token = next();
            bool end = token.type == TokenType::End;
            result.push_back(std::move(token));
            if (end) return result;
        }
    }

private:
    [[noreturn]] void fail(const std::string& reason) { throw ParseFailure{pos_, reason}; }

    char peek(size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }

    static bool identifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80; }
    static bool identifierPart(char c) { return identifierStart(c) || std::isdigit(static_cast<unsigned char>(c)); }

    std::string identifier() {
        size_t start = pos_;
        while (pos_ < text_.size() && identifierPart(text_[pos_])) ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

    Token next() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        Token token;
        token.position = pos_;
        if (pos_ >= text_.size()) return token;
        char c = peek();
        if (identifierStart(c)) {
            token.text = identifier();
            std::string upper;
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
            ++pos_;
            token.type = TokenType::Identifier;
            token.text = identifier();
            return token;
        }
        if ((c == '@' || c == '$') && identifierStart(peek(1))) {
            ++pos_;
            token.type = c == '@' ? TokenType::AtIdentifier : TokenType::Variable;
            token.text = (c == '@' ? "@" : "") + identifier();
            return token;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && std::isdigit(static_cast<unsigned char>(peek(1))))) return number();
        if (c == '\'' || c == '"') return string();
        if (c == '%') return format();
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
        fail(std::string("unexpected character '") + c + "'");
    }

    Token number() {
        Token token;
        token.type = TokenType::Number;
        token.position = pos_;
        size_t start = pos_;
        if (peek() == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
            pos_ += 2;
            while (std::isxdigit(static_cast<unsigned char>(peek()))) ++pos_;
            if (pos_ == start + 2) fail("a hexadecimal number has no digits");
        } else {
            while (std::isdigit(static_cast<unsigned char>(peek()))) ++pos_;
            if (peek() == '.' && std::isdigit(static_cast<unsigned char>(peek(1)))) {
                ++pos_;
                while (std::isdigit(static_cast<unsigned char>(peek()))) ++pos_;
            }
            if ((peek() == 'e' || peek() == 'E') &&
                (std::isdigit(static_cast<unsigned char>(peek(1))) ||
                 ((peek(1) == '-' || peek(1) == '+') && std::isdigit(static_cast<unsigned char>(peek(2)))))) {
                pos_ += 2;
                while (std::isdigit(static_cast<unsigned char>(peek()))) ++pos_;
            }
        }
        if (identifierPart(peek())) fail("a number runs into letters");
        token.text = std::string(text_.substr(start, pos_ - start));
        return token;
    }

    Token string() {
        Token token;
        token.type = TokenType::String;
        token.position = pos_;
        char quote = text_[pos_++];
        for (;;) {
            if (pos_ >= text_.size()) fail("a quoted string is not closed");
            char c = text_[pos_++];
            if (c == quote) return token;
            if (c != '\\') {
                token.text += c;
                continue;
            }
            if (pos_ >= text_.size()) fail("a quoted string ends in a backslash");
            char escaped = text_[pos_++];
            switch (escaped) {
                case 'n': token.text += '\n'; break;
                case 't': token.text += '\t'; break;
                case 'r': token.text += '\r'; break;
                case '0': token.text += '\0'; break;
                default: token.text += escaped; break;
            }
        }
    }

    Token format() {
        Token token;
        token.type = TokenType::Format;
        token.position = pos_++;
        std::string length;
        while (std::string_view("hlqLzjt").find(peek()) != std::string_view::npos && peek() != '\0') length += text_[pos_++];
        char conversion = peek();
        if (conversion == '\0') fail("a format specifier is not complete");
        ++pos_;
        if (conversion == '@' || conversion == 'K') {
            if (!length.empty()) fail("%@ and %K take no length modifier");
        } else if (std::string_view("diufFgGeEcxXo").find(conversion) == std::string_view::npos) {
            fail(std::string("unknown format specifier %") + length + conversion);
        }
        token.text = std::string(1, conversion);
        return token;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

class Parser {
public:
    Parser(std::vector<Token> tokens, std::vector<core::Value> arguments)
        : tokens_(std::move(tokens)), arguments_(std::move(arguments)) {}

    Predicate parseAll() {
        Predicate predicate = parsePredicate();
        if (current().type != TokenType::End) fail("unexpected '" + current().text + "' after the predicate");
        if (argument_ < arguments_.size()) fail("more arguments than format specifiers");
        return predicate;
    }

private:
    static constexpr int kMaxDepth = 100;

    struct DepthGuard {
        explicit DepthGuard(Parser& parser) : parser_(parser) {
            if (++parser_.depth_ > kMaxDepth) parser_.fail("the predicate is nested too deeply");
        }
        ~DepthGuard() { --parser_.depth_; }
        Parser& parser_;
    };

    [[noreturn]] void fail(const std::string& reason) { throw ParseFailure{current().position, reason}; }

    const Token& current() const { return tokens_[index_]; }
    const Token& peekToken(size_t ahead) const { return tokens_[std::min(index_ + ahead, tokens_.size() - 1)]; }
    bool isSymbol(const char* symbol) const { return current().type == TokenType::Symbol && current().text == symbol; }
    bool isKeyword(const char* keyword) const { return current().type == TokenType::Keyword && current().text == keyword; }
    void expectSymbol(const char* symbol) {
        if (!isSymbol(symbol)) fail(std::string("expected '") + symbol + "'");
        ++index_;
    }

    Predicate parsePredicate() {
        DepthGuard guard(*this);
        std::vector<Predicate> terms{parseAnd()};
        while (isKeyword("OR") || isSymbol("||")) {
            ++index_;
            terms.push_back(parseAnd());
        }
        return terms.size() == 1 ? terms.front() : Predicate::orPredicate(std::move(terms));
    }

    Predicate parseAnd() {
        std::vector<Predicate> terms{parseNot()};
        while (isKeyword("AND") || isSymbol("&&")) {
            ++index_;
            terms.push_back(parseNot());
        }
        return terms.size() == 1 ? terms.front() : Predicate::andPredicate(std::move(terms));
    }

    Predicate parseNot() {
        DepthGuard guard(*this);
        if (isKeyword("NOT") || isSymbol("!")) {
            ++index_;
            return Predicate::notPredicate(parseNot());
        }
        return parsePrimaryPredicate();
    }

    Predicate parsePrimaryPredicate() {
        if (isKeyword("TRUEPREDICATE")) {
            ++index_;
            return Predicate::truePredicate();
        }
        if (isKeyword("FALSEPREDICATE")) {
            ++index_;
            return Predicate::falsePredicate();
        }
        if (isSymbol("(")) {
            // A parenthesised predicate, or a comparison whose left side starts with "(".
            size_t start = index_, argument = argument_;
            try {
                ++index_;
                Predicate inner = parsePredicate();
                expectSymbol(")");
                return inner;
            } catch (const ParseFailure& failure) {
                index_ = start;
                argument_ = argument;
                try {
                    return parseComparison();
                } catch (const ParseFailure& second) {
                    throw second.position >= failure.position ? second : failure;
                }
            }
        }
        return parseComparison();
    }

    Predicate parseComparison() {
        Predicate::Modifier modifier = Predicate::Modifier::Direct;
        if (isKeyword("ANY") || isKeyword("SOME")) modifier = Predicate::Modifier::Any;
        else if (isKeyword("ALL")) modifier = Predicate::Modifier::All;
        else if (isKeyword("NONE")) modifier = Predicate::Modifier::None;
        if (modifier != Predicate::Modifier::Direct) ++index_;

        auto lhs = parseExpression();
        bool negate = false;
        Predicate::Operator op = parseOperator(&negate);
        StringOptions options = parseOptions();
        auto rhs = parseExpression();
        Predicate comparison = Predicate::comparison(std::move(lhs), op, std::move(rhs), options, modifier);
        return negate ? Predicate::notPredicate(comparison) : comparison;
    }

    Predicate::Operator parseOperator(bool* negate) {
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
            if (token.text == "MATCHES") fail("MATCHES is not supported");
            if (token.text == "NOT" && peekToken(1).type == TokenType::Keyword) {
                ++index_;
                *negate = true;
                return parseOperator(negate);
            }
        }
        fail(token.type == TokenType::End ? "expected a comparison operator at the end" : "expected a comparison operator");
    }

    StringOptions parseOptions() {
        StringOptions options;
        if (!isSymbol("[")) return options;
        ++index_;
        if (current().type != TokenType::Identifier && current().type != TokenType::Keyword) fail("expected options like [cd]");
        for (char c : current().text) {
            char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (lower == 'c') options.caseInsensitive = true;
            else if (lower == 'd') options.diacriticInsensitive = true;
            else if (lower != 'n' && lower != 'l') fail(std::string("unknown comparison option '") + c + "'");
        }
        ++index_;
        expectSymbol("]");
        return options;
    }

    std::shared_ptr<const Expression> parseExpression() {
        DepthGuard guard(*this);
        auto base = parsePrimaryExpression();
        std::vector<std::string> components;
        if (base->kind() == Expression::Kind::KeyPath) {
            components = base->components();
            base = base->base();
        }
        while (isSymbol(".")) {
            ++index_;
            const Token& token = current();
            if (token.type == TokenType::Identifier || token.type == TokenType::AtIdentifier) components.push_back(token.text);
            else if (token.type == TokenType::Keyword && token.text != "SELF") components.push_back(token.text);
            else fail("expected a key after '.'");
            // A keyword after a dot is a key: keep its spelling from the format.
            if (token.type == TokenType::Keyword) components.back() = originalText(token);
            ++index_;
        }
        if (components.empty()) return base;
        return Expression::keyPath(std::move(base), std::move(components));
    }

    std::string originalText(const Token& token) const {
        return std::string(format_.substr(token.position, token.text.size()));
    }

    std::shared_ptr<const Expression> parsePrimaryExpression() {
        const Token token = current();
        switch (token.type) {
            case TokenType::Number:
                ++index_;
                return Expression::constant(numberValue(token.text, false));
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
                if (token.text == "-" && peekToken(1).type == TokenType::Number) {
                    index_ += 2;
                    return Expression::constant(numberValue(tokens_[index_ - 1].text, true));
                }
                if (token.text == "(") {
                    ++index_;
                    auto inner = parseExpression();
                    expectSymbol(")");
                    return inner;
                }
                if (token.text == "{") return aggregateExpression();
                break;
            case TokenType::End:
                fail("expected an expression at the end");
        }
        fail("expected an expression");
    }

    std::shared_ptr<const Expression> keywordExpression(const Token& token) {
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
        if (word == "SUBQUERY") {
            ++index_;
            expectSymbol("(");
            auto collection = parseExpression();
            expectSymbol(",");
            if (current().type != TokenType::Variable) fail("SUBQUERY needs a $variable as its second part");
            std::string variable = current().text;
            ++index_;
            expectSymbol(",");
            auto predicate = std::make_shared<const Predicate>(parsePredicate());
            expectSymbol(")");
            return Expression::subquery(std::move(collection), std::move(variable), std::move(predicate));
        }
        fail("unexpected keyword " + word);
    }

    std::shared_ptr<const Expression> aggregateExpression() {
        expectSymbol("{");
        std::vector<std::shared_ptr<const Expression>> items;
        if (!isSymbol("}")) {
            items.push_back(parseExpression());
            while (isSymbol(",")) {
                ++index_;
                items.push_back(parseExpression());
            }
        }
        expectSymbol("}");
        return Expression::aggregate(std::move(items));
    }

    core::Value numberValue(const std::string& text, bool negative) {
        std::string signedText = (negative ? "-" : "") + text;
        if (text.size() > 2 && (text[1] == 'x' || text[1] == 'X')) {
            errno = 0;
            unsigned long long value = std::strtoull(text.c_str() + 2, nullptr, 16);
            if (errno == ERANGE || value > 0x7fffffffffffffffULL) fail("the number " + text + " is too large");
            auto magnitude = static_cast<long long>(value);
            return negative ? -magnitude : magnitude;
        }
        if (text.find_first_of(".eE") == std::string::npos) {
            errno = 0;
            long long value = std::strtoll(signedText.c_str(), nullptr, 10);
            if (errno != ERANGE) return value;
        }
        // Fractions and integers beyond 64 bits are kept as decimals: no digit is lost.
        if (auto decimal = core::Decimal::fromString(signedText)) return *decimal;
        return std::strtod(signedText.c_str(), nullptr);
    }

    const core::Value& takeArgument(const Token& token) {
        if (argument_ >= arguments_.size()) fail("too few arguments for the format specifiers (missing %" + token.text + ")");
        return arguments_[argument_++];
    }

    std::shared_ptr<const Expression> formatArgument(const Token& token) {
        const core::Value& argument = takeArgument(token);
        char conversion = token.text[0];
        if (conversion == '@') return Expression::constant(argument);
        if (conversion == 'K') {
            const std::string* key = argument.asString();
            if (!key || key->empty()) fail("the argument for %K is not a key path");
            std::vector<std::string> components;
            size_t start = 0;
            for (size_t dot; (dot = key->find('.', start)) != std::string::npos; start = dot + 1)
                components.push_back(key->substr(start, dot - start));
            components.push_back(key->substr(start));
            for (const auto& component : components)
                if (component.empty()) fail("the argument for %K is not a key path");
            return Expression::keyPath(nullptr, std::move(components));
        }
        if (!ValueComparison::isNumber(argument)) fail(std::string("the argument for %") + conversion + " is not a number");
        if (std::string_view("diucxXo").find(conversion) != std::string_view::npos) {
            if (auto integer = argument.asInt64()) return Expression::constant(static_cast<long long>(*integer));
            if (auto real = argument.asDouble()) return Expression::constant(static_cast<long long>(*real));
            fail(std::string("the argument for %") + conversion + " is not an integer");
        }
        if (auto real = argument.asDouble()) return Expression::constant(*real);
        fail(std::string("the argument for %") + conversion + " is not a number");
    }

public:
    std::string_view format_;

private:
    std::vector<Token> tokens_;
    std::vector<core::Value> arguments_;
    size_t index_ = 0;
    size_t argument_ = 0;
    int depth_ = 0;
};

}  // namespace

std::optional<Predicate> PredicateParser::parse(std::string_view format, std::vector<core::Value> arguments,
                                                core::Error* error) {
    try {
        Lexer lexer(format);
        Parser parser(lexer.tokens(), std::move(arguments));
        parser.format_ = format;
        return parser.parseAll();
    } catch (const ParseFailure& failure) {
        if (error) {
            *error = StoreError::make(StoreError::kPredicateFormat,
                                      "Unable to parse the format string \"" + std::string(format) + "\"",
                                      failure.reason + " at position " + std::to_string(failure.position));
        }
    }
    return std::nullopt;
}

}  // namespace store
