// Lisp source of a given size for benchmarks: nested expressions on short lines.
#pragma once

#include <string>

inline std::string LispText(size_t bytes) {
    static const char* lines[] = {
        "(defun fact (n)\r\n", "  (if (<= n 1) 1 (* n (fact (- n 1)))))\r\n", ";; a comment with (brackets)\r\n",
        "(let ((a 1) (b \"str(\")) (list a b))\r\n", "(mapcar #'(lambda (x) (* x x)) '(1 2 3))\r\n",
    };
    std::string text;
    for (size_t i = 0; text.size() < bytes; ++i) text += lines[i % 5];
    text.resize(bytes);
    return text;
}
