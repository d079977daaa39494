i = 0
t = 0
while i < @N@:
    i = i + 1
    if t == 1:
        t = 0
    else:
        t = 1
