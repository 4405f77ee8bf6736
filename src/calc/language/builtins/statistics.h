// The accumulators behind the table functions: Add takes one record, and Result is defined for none too.
#pragma once

#include <vector>

namespace murvel::builtins {

// What minimum gives, and maximum negated, when there is no record.
inline constexpr double kHugeValue = 1.7e308;

class Count {
public:
    void Add() { ++m_count; }
    double Result() const { return m_count; }

private:
    int m_count = 0;
};

class Sum {
public:
    void Add(double x) { m_sum += x; }
    double Result() const { return m_sum; }

private:
    double m_sum = 0;
};

class Product {
public:
    void Add(double x) { m_product *= x; }
    double Result() const { return m_product; }

private:
    double m_product = 1;
};

class Minimum {
public:
    void Add(double x) { m_least = x < m_least ? x : m_least; }
    double Result() const { return m_least; }

private:
    double m_least = kHugeValue;
};

class Maximum {
public:
    void Add(double x) { m_greatest = x > m_greatest ? x : m_greatest; }
    double Result() const { return m_greatest; }

private:
    double m_greatest = -kHugeValue;
};

struct Moments {
    double count = 0;
    double sum = 0;
    double sumOfSquares = 0;
    double last = 0;
    bool varies = false;  // rounding keeps the sums from telling

    void Add(double x) {
        varies = varies || (count > 0 && x != last);
        last = x;
        ++count;
        sum += x;
        sumOfSquares += x * x;
    }
};

class Average {
public:
    void Add(double x) { m_x.Add(x); }
    double Result() const { return m_x.count > 0 ? m_x.sum / m_x.count : 0; }

private:
    Moments m_x;
};

// Of the population: the divisor is the count.
class StandardDeviation {
public:
    void Add(double x) { m_x.Add(x); }
    double Result() const;

private:
    Moments m_x;
};

class Median {
public:
    void Add(double x) { m_values.push_back(x); }
    double Result();

private:
    std::vector<double> m_values;
};

// Of y on x; 0 when x does not vary.
class RegressionSlope {
public:
    void Add(double x, double y) {
        m_x.Add(x);
        m_sumOfY += y;
        m_sumOfProducts += x * y;
    }
    double Result() const;

private:
    Moments m_x;
    double m_sumOfY = 0;
    double m_sumOfProducts = 0;
};

}  // namespace murvel::builtins
