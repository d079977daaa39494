i = 0
n = 0
while i < @N@:
    i = i + 1
    a = i * 3
    b = a - i
    if b != i:
        n = n + 1
