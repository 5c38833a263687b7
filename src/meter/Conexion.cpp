// The meter connection.
